# Function-set files written byte by byte at the offsets of their layout (3173 bytes: six
# functions of 264 bytes from 0, six X texts of 258 bytes from 1584, the comment from 3132).

# empty_set FILE [FILL]: 3173 bytes of FILL (an octal escape, default zero).
empty_set() {
  head -c 3173 /dev/zero | tr '\000' "${2:-\\000}" >"$1"
}
# put_byte FILE OFFSET VALUE
put_byte() {
  printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
# put_text FILE OFFSET TEXT [LENGTH]: the length byte (the text's own by default), the characters.
put_text() {
  put_byte "$1" "$2" "${4:-${#3}}"
  printf '%s' "$3" | dd of="$1" bs=1 seek=$(($2 + 1)) conv=notrunc status=none
}
# y FILE I TEXT [FLAG BYTES...]: function I (1..6), then its flags from Attiva on.
y() {
  local file=$1 at=$((264 * ($2 - 1))) text=$3 k=256
  put_text "$file" "$at" "$text"
  shift 3
  for flag in "$@"; do
    put_byte "$file" $((at + k)) "$flag"
    k=$((k + 1))
  done
}
# x FILE I TEXT ASSOCIATA: X text I (1..6) and its pairing (0..255 here).
x() {
  local at=$((1584 + 258 * ($2 - 1)))
  put_text "$1" "$at" "$3"
  put_byte "$1" $((at + 256)) "$4"
  put_byte "$1" $((at + 257)) 0
}

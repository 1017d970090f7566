# A crafted set in slot 1: no zero padding, a comment length of 200, a flag byte of 7, an X text
# paired with function 9, and texts that do not parse.
. "$(dirname "${BASH_SOURCE[0]}")/sets.sh"
f=Math_01.Mth
empty_set $f '\252'
y $f 1 'sin(x' 7 0 0 0 0 0 0 0
y $f 2 'x' 1 0 0 0 0 0 0 255
for i in 3 4 5 6; do y $f $i '' 7 7 7 7 7 7 7 7; done
x $f 1 '2*' 9
x $f 2 'cos(x)' 2
for i in 3 4 5 6; do x $f $i '' 9; done
put_text $f 3132 CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC 200

# Slot 1 holds a set to be loaded and saved into slot 2.
. "$(dirname "${BASH_SOURCE[0]}")/sets.sh"
f=Math_01.Mth
empty_set $f
y $f 1 'sin(x)' 1 0 0 0 0 0 0 0
y $f 2 'x^2' 1 0 0 0 0 0 0 1
x $f 1 'cos(x)' 1
put_text $f 3132 'first'

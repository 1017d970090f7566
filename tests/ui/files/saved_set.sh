# After the two runs: slot 2 is a whole set, and Save left no other file behind.
set -e
[[ $(stat -c %s Math_02.Mth) == 3173 ]]
[[ $(ls -A | tr '\n' ' ') == 'Math_01.Mth Math_02.Mth ' ]]
# The flags as booleans, the comment typed in the first run.
[[ $(od -An -tu1 -j256 -N8 Math_02.Mth | tr -s ' ') == ' 1 0 0 0 0 0 0 0' ]]
[[ $(dd if=Math_02.Mth bs=1 skip=3133 count=18 status=none) == 'kept between runs!' ]]

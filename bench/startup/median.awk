# The median of a space-separated list of numbers, for run.sh and run-wine.sh: each
# runs the programs many times and reports the middle run, which one slow start
# (a page cache miss, another process waking) does not move.
function median(list,    n, a, i, j, x) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { x = a[i]; for (j = i - 1; j > 0 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}

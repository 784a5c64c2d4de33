#pragma once

#include <algorithm>
#include <cstddef>

// The page-break walk of one axis of a paged chart, for entries laid end to end from 0. With
// the first page step F, the page size W and the following step S, m = min(F, W, S); the
// boundary B and the threshold T start at F. Each round takes the first entry (one that
// `candidate` admits) whose size is below m and whose end passes T; when it starts before B,
// `push(index, start, boundary)` grows something before it and answers its new start; then
// B = T = T + W. When no entry is found the walk begins its second round from the start with
// T += S - W, and ends at the end of that round.
template <class SizeOf, class Candidate, class Push>
void WalkPageBreaks(int first, int page, int following, std::size_t count, SizeOf&& sizeOf, Candidate&& candidate,
                    Push&& push)
{
    if (first <= 0 || page <= 0 || following <= 0)
        return;
    const long long smallest = std::min({first, page, following});
    long long boundary = first, threshold = first;
    bool secondRound = false;
    std::size_t from = 0;
    long long fromStart = 0;
    while (true) {
        long long start = fromStart;
        std::size_t found = count;
        for (std::size_t i = from; i < count; ++i) {
            const long long size = sizeOf(i);
            if (candidate(i) && size < smallest && start + size > threshold) {
                found = i;
                break;
            }
            start += size;
        }
        if (found == count) {
            if (secondRound)
                return;
            secondRound = true;
            threshold += following - page;
            from = 0;
            fromStart = 0;
            continue;
        }
        if (start < boundary)
            start = push(found, start, boundary);
        boundary = threshold = threshold + page;
        from = found;
        fromStart = start;
    }
}

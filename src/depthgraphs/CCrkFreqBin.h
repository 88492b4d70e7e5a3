// One bin of the crack frequency graph: the discontinuities from its top depth down to
// (not including) its top plus the collection interval, counted in all, open and
// grout-filled. A plain value, copied whole when the bin table grows.
#pragma once

struct CCrkFreqBin {
    double top = 0.0;
    int total = 0;
    int open = 0;
    int grouted = 0;
};

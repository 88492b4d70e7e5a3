// Drawing a page of a large borehole allocates and frees some megabytes of scratch each
// time (the culled draws, the label bitmaps); by default the C library hands such blocks
// back to the system at once, and every redraw then pays for fresh pages again. The
// program keeps freed memory for reuse instead.
#pragma once

// Called once at start, before any drawing.
void KeepFreedMemoryForReuse();

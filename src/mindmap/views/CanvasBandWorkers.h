#pragma once

#include <functional>

// The bands of a large frame of the canvas laid side by side on a few threads kept for it: the
// rows of a band depend on no other band's, and the work of a whole-map frame, its pixels laid,
// blended and written out band by band, is most of the frame.
namespace CanvasBandWorkers {

// How many threads help the calling one at most.
int helpers();
// Calls `each` once for every number from 0 to before `count`, on the calling thread and on the
// helpers, in no order, and returns once every call has returned: a call may touch only what no
// other call writes. A call from a helper, or while another thread's calls are under way, makes
// them all on the calling thread.
void forEach(int count, const std::function<void(int)> &each);

} // namespace CanvasBandWorkers

#pragma once
// The engine runs on one thread: the director and its frame, nodes and their actions, the
// HTTP client's requests and the host bridge are used from it alone (other threads hand work
// over through the director's MainThreadQueue). Debug builds check it where those are
// entered; a call from another thread is reported and stops the process, since it would be a
// data race that shows itself only now and then.

namespace engine {

// The main thread is the first one to ask (the one that makes the director).
bool isMainThread();

// Stops the process with a message naming `where` when called from another thread.
void checkMainThread(const char* where);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD() ((void)0)
#else
#define ENGINE_ASSERT_MAIN_THREAD() ::engine::checkMainThread(__func__)
#endif

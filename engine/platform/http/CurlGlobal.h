#pragma once
// libcurl's process-wide initialisation, done once however many threads ask. It is never
// undone: curl_global_cleanup is not safe while another thread might still use libcurl, and
// the process exit frees it anyway.

namespace engine {

// True when libcurl is ready; false when its initialisation failed (logged once), in which
// case requests must be answered as failed without touching libcurl. The failure is logged
// at error level, which reaches the trace, so the first call belongs on the main thread.
bool ensureCurlGlobalInit();

}  // namespace engine

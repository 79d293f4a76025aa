// The Windows desktop's way to the browser: the shell opens the link with the player's default
// browser. The question is SDL's message box (DesktopActionsMessageBox.cpp, shared with Linux).

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "engine/base/Log.h"
#include "native/DesktopActions.h"
#include "native/ShareLinks.h"

namespace {

constexpr const char* kTag = "DesktopHost";

// UTF-8 to the UTF-16 the wide calls take; empty when the bytes are not UTF-8.
std::wstring wideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

bool openInBrowser(const std::string& link) {
  // The shell "opens" whatever it is given, a program or a file as readily as a page, so the
  // rule is checked once more right here: only an http or https link is ever handed over.
  if (!isWebLink(link)) {
    ENGINE_LOGW(kTag, "not a web link, not opened: %s", link.c_str());
    return false;
  }
  const std::wstring wide = wideFromUtf8(link);
  if (wide.empty()) {
    ENGINE_LOGW(kTag, "the link is not UTF-8, not opened");
    return false;
  }
  // Some shell handlers use COM; the documented way is an apartment of the calling thread's
  // own, left again after the call (unless it was there before).
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
  // ShellExecute answers a number above 32 when the link went to a handler.
  const INT_PTR code = reinterpret_cast<INT_PTR>(result);
  if (code <= 32) {
    ENGINE_LOGW(kTag, "the shell did not open the link (%d)", static_cast<int>(code));
    return false;
  }
  return true;
}

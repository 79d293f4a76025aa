# Header-only libraries for a cross build (the browser's), taken from this machine's Debian
# packages: their headers hold no machine code, so the host's copy serves any target. They are
# copied into the build tree so that the target's include path never names the host's
# /usr/include, whose C library headers would shadow the target's own.

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)

# nlohmann-json3-dev.
if(NOT TARGET nlohmann_json::nlohmann_json)
  if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp is missing: install nlohmann-json3-dev (scripts/setup)")
  endif()
  file(COPY /usr/include/nlohmann DESTINATION ${host_headers})
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_headers})
  set(nlohmann_json_FOUND TRUE)
endif()

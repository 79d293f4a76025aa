# The Windows prefix has no libpng: SDL2_image decodes PNG with stb_image, yet its package
# file still asks for PNG. An empty target answers that without pulling anything in.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
set(PNG_FOUND TRUE)
set(PNG_LIBRARIES PNG::PNG)
set(PNG_INCLUDE_DIRS "")

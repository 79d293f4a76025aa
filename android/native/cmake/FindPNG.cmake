# The phone's prefix has no libpng: SDL2_image decodes PNG with stb_image, yet its package
# file for a static build still asks for PNG. An empty target answers without linking a thing.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
set(PNG_FOUND TRUE)
set(PNG_LIBRARIES PNG::PNG)
set(PNG_INCLUDE_DIRS "")

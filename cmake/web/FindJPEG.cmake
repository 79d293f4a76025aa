# As FindPNG.cmake here: stb_image decodes JPEG inside SDL2_image, whose package file
# still asks for libjpeg.
if(NOT TARGET JPEG::JPEG)
  add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
set(JPEG_FOUND TRUE)
set(JPEG_LIBRARIES JPEG::JPEG)
set(JPEG_INCLUDE_DIRS "")

# Copies the sources, and only they, into a fresh folder:
#   cmake -DSOURCE=TREE -DDESTINATION=FOLDER -P copy_sources.cmake
# FOLDER is emptied first; each file keeps its mode (debian/rules and
# tests/run-all stay executable).
include("${CMAKE_CURRENT_LIST_DIR}/source_files.cmake")
if(NOT SOURCE OR NOT DESTINATION)
  message(FATAL_ERROR "copy_sources.cmake needs -DSOURCE=TREE -DDESTINATION=FOLDER")
endif()
list_source_files("${SOURCE}" files)
file(REMOVE_RECURSE "${DESTINATION}")
file(MAKE_DIRECTORY "${DESTINATION}")
foreach(file IN LISTS files)
  get_filename_component(folder "${file}" DIRECTORY)
  file(COPY "${SOURCE}/${file}" DESTINATION "${DESTINATION}/${folder}")
endforeach()

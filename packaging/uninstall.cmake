# Removes what the last `cmake --install` of a build put in place:
#   cmake -DMANIFEST=BUILD/install_manifest.txt -DRECORD=BUILD/install_folders.txt -P uninstall.cmake
# Every file of the manifest, below the DESTDIR that install had (the record
# keeps it), then every folder on the record (those the install created)
# that is empty by then, the deepest first; a folder that holds anything
# else is kept and named.  The manifest and the record go last, so that a
# second run says there is nothing to remove.  Stops with a message, having
# removed nothing, when DESTDIR is set to another folder than the install's;
# stops when a file cannot be removed (it needs root where the install did).
if(NOT MANIFEST OR NOT RECORD)
  message(FATAL_ERROR "uninstall.cmake needs -DMANIFEST=FILE -DRECORD=FILE")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist "
                      "(cmake --install writes it)")
endif()

set(folders)
set(destdir "$ENV{DESTDIR}")
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" folders)
  list(POP_FRONT folders destination_line)
  string(REGEX REPLACE "^DESTDIR=" "" destdir "${destination_line}")
  if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL destdir)
    message(FATAL_ERROR "The install went to DESTDIR=\"${destdir}\", not to DESTDIR=\"$ENV{DESTDIR}\"")
  endif()
endif()

file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  set(file "${destdir}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Could not remove ${file}")
    endif()
    message(STATUS "Removed ${file}")
  endif()
endforeach()

# Descending order puts a folder before its parent, a prefix of its path.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  file(GLOB held LIST_DIRECTORIES true "${folder}/*")  # hidden files too
  if(held)
    message(STATUS "Kept ${folder}: it holds other files")
  else()
    file(REMOVE_RECURSE "${folder}")
    if(IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "Could not remove ${folder}")
    endif()
    message(STATUS "Removed ${folder}/")
  endif()
endforeach()
file(REMOVE "${MANIFEST}" "${RECORD}")

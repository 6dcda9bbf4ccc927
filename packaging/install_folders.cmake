# Run by `cmake --install` before any file goes in: writes the record of the
# install for `uninstall`: its first line the DESTDIR ("DESTDIR=" and the
# value, which the paths of install_manifest.txt leave out), then the
# folders this install creates, which `uninstall` removes again once they
# are empty.  Given sundial_install_record (the record's path) and
# sundial_install_destinations (the install's folders, relative to the
# prefix).  A folder on the last record that still exists and leads to one
# of this install's folders stays on the record: an install over an earlier
# one has not created it, but the earlier one did.
set(targets)
foreach(destination IN LISTS sundial_install_destinations)
  if(IS_ABSOLUTE "${destination}")
    set(folder "$ENV{DESTDIR}${destination}")
  else()
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  cmake_path(NORMAL_PATH folder)
  string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
  list(APPEND targets "${folder}")
endforeach()

set(created)
foreach(folder IN LISTS targets)
  # Up to the first folder that exists ("/" always does).
  while(NOT IS_DIRECTORY "${folder}")
    list(APPEND created "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
if(EXISTS "${sundial_install_record}")
  file(STRINGS "${sundial_install_record}" recorded)
  list(FILTER recorded EXCLUDE REGEX "^DESTDIR=")
  foreach(folder IN LISTS recorded)
    foreach(target IN LISTS targets)
      string(FIND "${target}/" "${folder}/" at)
      if(at EQUAL 0 AND IS_DIRECTORY "${folder}")
        list(APPEND created "${folder}")
      endif()
    endforeach()
  endforeach()
endif()
list(REMOVE_DUPLICATES created)
list(PREPEND created "DESTDIR=$ENV{DESTDIR}")
list(JOIN created "\n" text)
file(WRITE "${sundial_install_record}" "${text}\n")

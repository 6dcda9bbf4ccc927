# The version of the sources, read from the first entry of debian/changelog:
# the one place it is written, so that the programs, the packages and the
# tarball cannot disagree.  Included before project(), which takes the
# leading numbers as its VERSION.
#
# Sets SUNDIAL_VERSION (the whole version, "1.0" or "1.0+nmu1") and
# SUNDIAL_VERSION_NUMBERS (its leading dotted numbers, "1.0"); stops the
# configure when the first line is not "sundial-calculators (VERSION) ...".
set(changelog "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog")
file(STRINGS "${changelog}" first_entry LIMIT_COUNT 1)
if(NOT first_entry MATCHES "^sundial-calculators \\(([0-9]+(\\.[0-9]+)*)([A-Za-z0-9.+~-]*)\\) ")
  message(FATAL_ERROR "debian/changelog: its first line is not \"sundial-calculators (VERSION) ...\" "
                      "with a version that starts with a number: \"${first_entry}\"")
endif()
set(SUNDIAL_VERSION_NUMBERS "${CMAKE_MATCH_1}")
set(SUNDIAL_VERSION "${CMAKE_MATCH_1}${CMAKE_MATCH_3}")
# A new entry in the changelog configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
unset(changelog)
unset(first_entry)

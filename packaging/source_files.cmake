# The files of the sources: those git tracks, or outside a git checkout
# those MANIFEST lists.  Nothing else in the tree (builds, packages,
# caches, printed templates, debhelper's leftovers) is ever a source.
#
# list_source_files(SOURCE RESULT): RESULT is the list of the files' paths
# relative to SOURCE, in git's order; a tracked file that is missing from
# the tree (deleted, not yet committed) is left out.  Stops with a message
# when SOURCE is neither a git checkout nor holds a MANIFEST.
function(list_source_files source result)
  find_program(SUNDIAL_GIT git)
  if(SUNDIAL_GIT AND EXISTS "${source}/.git")
    execute_process(COMMAND "${SUNDIAL_GIT}" -c core.quotePath=false -C "${source}" ls-files
                    OUTPUT_VARIABLE listed RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ls-files failed in ${source}")
    endif()
  elseif(EXISTS "${source}/MANIFEST")
    file(READ "${source}/MANIFEST" listed)
  else()
    message(FATAL_ERROR "${source} is neither a git checkout nor holds a MANIFEST: "
                        "which of its files are sources is not known")
  endif()
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" listed "${listed}")
  set(files)
  foreach(file IN LISTS listed)
    if(EXISTS "${source}/${file}" OR IS_SYMLINK "${source}/${file}")
      list(APPEND files "${file}")
    endif()
  endforeach()
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

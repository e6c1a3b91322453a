# After the level compiler has written every level of the sources (cmake -DDIR=<folder>
# -DMARKER=<file touched just before it ran> -P RemoveStaleLevels.cmake): compiled levels older than
# the marker come from sources that are gone, and leave the folder. A compile that fails stops the
# step before this, so the pack then keeps the levels it had.
file(GLOB compiled "${DIR}/*.vornlevel")
foreach(level ${compiled})
    if(NOT "${level}" IS_NEWER_THAN "${MARKER}")
        file(REMOVE "${level}")
    endif()
endforeach()

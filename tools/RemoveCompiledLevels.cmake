# Empties a folder of its compiled levels before they are all compiled again, so that a level whose
# source was deleted does not stay behind in the pack. The step's stamp goes too: should the compiler
# then fail, the step runs again on the next build rather than pass for done with the levels gone.
# Usage: cmake -DDIR=<folder> -DSTAMP=<stamp file> -P RemoveCompiledLevels.cmake
file(GLOB compiled "${DIR}/*.vornlevel")
file(REMOVE ${compiled} ${STAMP})

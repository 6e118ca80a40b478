# cmake -DFROM=file -DTO=file -P CopyWhole.cmake
#
# Copies FROM to TO through a new file beside TO that then takes TO's name, so that a program that reads TO while the
# build runs, as one started from the build folder does, finds the old file or the new one whole, and never a missing,
# empty or half-written one.
cmake_minimum_required(VERSION 3.25)
cmake_path(GET TO PARENT_PATH folder)
cmake_path(GET TO FILENAME name)
# Hidden, and with an ending of its own, so that no search of the folder for the data's files picks it up.
set(part "${folder}/.${name}.copying")
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${FROM}" "${part}")
file(RENAME "${part}" "${TO}")

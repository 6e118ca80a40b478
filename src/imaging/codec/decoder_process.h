#pragma once

namespace imaging {

/// The whole of the helper process that decodes picture files for the editor, apart from it; see its main().
int runDecoderProcess(int argc, char** argv);

} // namespace imaging

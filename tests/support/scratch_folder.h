// A working folder of a test's own with an empty media/ in it, where the
// game keeps its save and its records: made and entered by enter(), left
// and removed by leave().
#pragma once

#include <string>

class ScratchFolder {
public:
    // Makes /tmp/zor-NAME-XXXXXX with media/ in it and makes it the working
    // folder. False, with nothing entered, when it cannot be made.
    bool enter(const std::string& name);
    // Back to the earlier working folder; the scratch folder goes, whatever
    // a test did to the permissions of its media/.
    void leave();
    const std::string& path() const { return folder; }

private:
    std::string folder, previousFolder;
};

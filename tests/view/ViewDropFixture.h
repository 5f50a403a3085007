// The drop tests' set-up: the drawing fixture's view with the application's
// drag timer callbacks, and data sources filled as other programs fill
// them, read through a data object as the platform's drop target reads a
// drag's data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ole/OleDataObject.h"
#include "platform/ole/OleDataSource.h"
#include "tests/view/ViewDrawFixture.h"

namespace viewtest {

struct SourceDeleter {
    void operator()(COleDataSource* p) const { p->InternalRelease(); }
};
using SourcePtr = std::unique_ptr<COleDataSource, SourceDeleter>;

// A drag's data: the source and the data object reading it.
struct DragData {
    SourcePtr source;
    COleDataObject data;
};

// What a drag carries.
enum class Carried { Text, Bitmap, Metafile, FileList };

class ViewDropFixture : public ViewDrawFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    CSize Client() const override { return CSize(300, 200); }

    // A new drag of the kind; text is "Dropped text", the bitmap 40 x 30,
    // the metafile's frame 30 x 20 mm, the file list one file of ours.
    std::unique_ptr<DragData> MakeDrag(Carried what);
    std::unique_ptr<DragData> TextDrag(const std::string& text);
    // A file list of the names, or of n copies of one file.
    std::unique_ptr<DragData> FileDrag(const std::vector<CString>& names, const char* pszAlsoText = nullptr);
    // A file list block of n copies of the data file's name, made as
    // another program makes it (the platform's own maker refuses long
    // lists).
    std::unique_ptr<DragData> HugeFileDrag(int n, const char* pszAlsoText);
    CString DataFile() const { return m_strFile; }
    // A drag of a record in the program's format of that name, as another
    // view's drag or a library bar offers it.
    std::unique_ptr<DragData> NativeDrag(const std::string& record,
                                         const char* pszFormat = "Tavolen Drawing");
    // The record the view's Copy writes for the objects (the clipboard is
    // emptied after).
    std::string CopiedRecord(const std::vector<CPaint*>& objects);
    // The record a library bar's copy writes for the object as its item.
    std::string LibraryRecord(CPaint* pObject);

    // The members of page n's root.
    int Members(int n = 0) const;
    CPaint* Member(int i, int n = 0) const;
    // The Edit menu's Undo and Redo through the view.
    void Undo();
    void Redo();
    std::string UndoText() const;

private:
    CString m_strFile;
};

}  // namespace viewtest

// The built-in libraries written for the tests, with the generator's masters.
#include "tests/maps/TestLibraries.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "engine/shapes/Paint.h"
#include "engine/shapes/Shape.h"
#include "engine/shapes/TextBlock.h"
#include "library/Library.h"
#include "library/LibraryItem.h"
#include "maps/BranchMasterNames.h"
#include "tools/minddata/masters/MindMasters.h"

namespace test_libraries {

namespace {

// A folder that is already there is no error, so several writers can call this on the same folder.
// Missing parents are made too, and problems come back as false instead of an exception.
bool MakeFolder(const std::string& strFolder)
{
    std::error_code error;
    std::filesystem::create_directories(strFolder + "/MindData", error);
    return !error;
}

}  // namespace

std::string LibraryPath(const std::string& strFolder, const std::string& strFile)
{
    return strFolder + "/MindData/" + strFile;
}

bool WriteBuiltInLibraries(const std::string& strFolder, int nSymbols)
{
    // Nothing is written when the folder could not be made.
    return MakeFolder(strFolder) && minddata::WriteMindData(strFolder + "/MindData", nSymbols);
}

// Works on a file that WriteBuiltInLibraries or one of the other writers has put there before. The
// forms that shorten or garble it return false when it does not exist.
bool DamageLibrary(const std::string& strFolder, const std::string& strFile, Damage damage)
{
    const std::string strPath = LibraryPath(strFolder, strFile);
    std::error_code error;
    switch (damage) {
    case Damage::None:
        return true;
    case Damage::Missing:
        // Removing a file that is not there sets no error, so it counts as done.
        std::filesystem::remove(strPath, error);
        return !error;
    case Damage::Empty:
        std::filesystem::resize_file(strPath, 0, error);
        return !error;
    case Damage::Cut: {
        const auto nSize = std::filesystem::file_size(strPath, error);
        if (error)
            return false;
        // The half is rounded down: of 1001 bytes the first 500 stay.
        std::filesystem::resize_file(strPath, nSize / 2, error);
        return !error;
    }
    case Damage::Garbled: {
        // The block around the reading closes the input before the same path is opened again for
        // writing. A file that is empty or cannot be read ends in false, as there is nothing to
        // turn over.
        std::string bytes;
        {
            std::ifstream in(strPath, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (bytes.empty())
            return false;
        // The first third is left intact, so a reader gets past the beginning before it meets the
        // damage. Of 10 bytes, 0 to 2 stay and 3 to 9 are turned over.
        for (size_t i = bytes.size() / 3; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(~bytes[i]);
        std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
    // Not damage to the bytes but a well-formed file, written the usual way from a library to
    // which no item was added.
    case Damage::NoItems: {
        CLibrary library;
        library.m_strName = "Empty";
        return minddata::WriteLibraryFile(library, strPath);
    }
    }
    return false;
}

bool WriteBranches(const std::string& strFolder, const std::vector<std::string>& names)
{
    if (!MakeFolder(strFolder))
        return false;
    CLibrary library;
    library.m_strName = "Branches";
    for (const std::string& strName : names) {
        std::unique_ptr<CPaint> pMaster;
        // The search starts at role 2 and stops at the first name that matches; only when none
        // does is the name taken for an assistant's. The names are compared exactly, case
        // included.
        for (int nRole = 2; nRole < kBranchRoleCount && !pMaster; ++nRole)
            if (strName == BranchMasterNames[static_cast<size_t>(nRole)])
                pMaster = minddata::NewBranchMaster(nRole);
        if (!pMaster)
            pMaster = minddata::NewAssistantMaster(strName.c_str());
        auto pItem = std::make_unique<CLibraryItem>();
        pItem->m_strName = strName.c_str();
        // The master moves into the item and the item into the library, so the library owns
        // everything by the time it is written.
        pItem->SetShape(std::move(pMaster));
        library.AddItem(std::move(pItem));
    }
    return minddata::WriteLibraryFile(library, LibraryPath(strFolder, "Branches.tvl"));
}

namespace {

// A box without geometry (only its size matters here) whose text box
// follows it.
std::unique_ptr<CShape> NewMeasuredBox(double w, double h)
{
    auto pShape = std::make_unique<CShape>();
    CTransformCells& cells = *pShape->GetTransformCells();
    cells.Width.SetValue(w);
    cells.Height.SetValue(h);
    // The local pin is the centre of the box: (200, 100) for 400 x 200. The cache is brought up to
    // date only after both pin cells are set.
    cells.LocPinX.SetValue(w / 2);
    cells.LocPinY.SetValue(h / 2);
    pShape->UpdateLocPinCache();
    CTextBlock* pText = pShape->GetTextBlock(0);
    pText->FollowShape();
    // The text cells are recalculated last, once the shape has its size, because their values come
    // from it. The casts give the list a single element type.
    for (CCell* pCell : {static_cast<CCell*>(&pText->TextWidth), static_cast<CCell*>(&pText->TextHeight),
                         static_cast<CCell*>(&pText->TextOriginX), static_cast<CCell*>(&pText->TextOriginY),
                         static_cast<CCell*>(&pText->TextPinX), static_cast<CCell*>(&pText->TextPinY)})
        pCell->Recalculate();
    return pShape;
}

}  // namespace

std::unique_ptr<CPaint> NewSolutionMaster(const std::string& strName)
{
    std::unique_ptr<CShape> pShape;
    if (strName == "Barriers") {
        pShape = NewMeasuredBox(400.0, 200.0);
    } else if (strName == "GOAL") {
        pShape = NewMeasuredBox(300.0, 120.0);
    } else if (strName == "Solutions") {
        // The line runs at half the height, 30 of 60, across the full width. The second control,
        // at y = -50, lies outside the box, whose own y goes from 0 to 60.
        pShape = NewMeasuredBox(160.0, 60.0);
        pShape->BeginX.SetValue(0.0);
        pShape->BeginY.SetValue(30.0);
        pShape->EndX.SetValue(160.0);
        pShape->EndY.SetValue(30.0);
        // Turns the measured box into a one-dimensional shape, one placed by its begin and end
        // points.
        pShape->Set2D(0);
        for (const CDPoint& at : {CDPoint(20.0, 30.0), CDPoint(80.0, -50.0)}) {
            auto pControl = std::make_unique<CShapeControl>();
            pControl->X.SetValue(at.x);
            pControl->Y.SetValue(at.y);
            pShape->GetControls().push_back(std::move(pControl));
        }
    } else {
        return nullptr;
    }
    // Reached by the three known names alone, so a shape returned here carries the name it was
    // asked for by.
    pShape->SetName(strName.c_str());
    return pShape;
}

// Writes the same file as WriteBranches, so whichever is called last decides what a test loads.
// The names must be ones NewSolutionMaster knows, since it gives null for others.
bool WriteSolutionMasters(const std::string& strFolder, const std::vector<std::string>& names)
{
    if (!MakeFolder(strFolder))
        return false;
    CLibrary library;
    library.m_strName = "Branches";
    for (const std::string& strName : names) {
        auto pItem = std::make_unique<CLibraryItem>();
        pItem->m_strName = strName.c_str();
        pItem->SetShape(NewSolutionMaster(strName));
        library.AddItem(std::move(pItem));
    }
    return minddata::WriteLibraryFile(library, LibraryPath(strFolder, "Branches.tvl"));
}

}  // namespace test_libraries

// Formula templates: the compiled form of a formula text with its number
// literals and object ids left open, kept so that the next formula of the
// same form is bound instead of parsed. A page repeats a few forms many
// times over ("Parent.Width*<k>", the branch formulas naming a parent by
// "ObjID<n>"): each is parsed once, and every other cell holding that form
// copies the compiled nodes, puts its own numbers in and binds its names
// through the resolver, with the very calls and in the very order the
// compiler would make them. A form whose binding comes out otherwise for
// some owner (a name that is text there, a step that leads nowhere) is
// compiled in full for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/cells/FormulaEngine.h"
#include "engine/cells/FormulaNode.h"
#include "engine/cells/NameResolver.h"
#include "engine/cells/NameTables.h"

class CCell;
class CCellOwner;

// Hands a call's extra references to the engine's running compile.
class CEngineReferenceSink final : public CExtraReferenceSink {
public:
    explicit CEngineReferenceSink(CFormulaEngine& engine)
        : m_Engine(engine)
    {
    }
    void AddExtraReference(CCellOwner* pOwner, CCell* pCell) override
    {
        m_Engine.AddReference(pOwner, pCell);
    }

private:
    CFormulaEngine& m_Engine;
};

// The form of a normalised formula text: the text with every number literal
// that stands alone between operators and every object id of an "objid<n>."
// replaced by '#', and where those stood. Literals followed by a unit, a
// decimal comma or an exponent stay in the form.
struct CFormulaForm {
    struct Span {
        int nPos = 0;
        int nLength = 0;
    };
    std::string strKey;
    std::vector<Span> literals;
    // "objid<n>": from the 'o' to the dot.
    std::vector<Span> objIds;

    // False for a text whose form cannot be told from its text: one with a
    // '#' of its own.
    bool Scan(std::string_view strText);
    // The literal or object id starting at nPos, or -1.
    int FindLiteral(int nPos) const;
    int FindObjId(int nPos) const;
};

// The value of a number literal as the compiler reads it (a decimal comma
// read as a point, a unit multiplied in); false when it is no number.
bool ParseFormulaNumber(std::string_view strNumber, double& dValue);

// The number a non-negative value becomes when "%f" writes it and
// ParseFormulaNumber reads the text back, worked out without the text:
// false for a negative value (its text starts with the sign), infinities and
// NaN.
bool RoundAsFixedText(double dValue, double& rRounded);

// One binding step of a compile, in the order the compiler made it.
struct CFormulaBindStep {
    enum Kind : int32_t {
        kNone,     // dropped: an owner saved and put back with no step between
        kName,     // a cell name in the current owner
        kStep,     // "parent.", "child<n>.", "objid<n>.": the current owner moves
        kSection,  // a section cell of the current owner, or an item's handle
        kHidden,   // a hidden operand: the current owner's handle ('S') or the cell's
        kExtra,    // the extra references of a call
        kEnter,    // a primary begins: the current owner is saved
        kLeave,    // and put back
    };
    Kind kind = kNone;
    int32_t nTarget = 0;  // CNameTarget::Kind the step bound
    // kName: the name; kSection: section, its number, cell, row; kHidden:
    // the operand's letter; kExtra: the references' code.
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    CDottedLeft left;     // kStep
    int32_t nObjId = -1;  // kStep: the object id of the form it reads, or -1
    int32_t nNode = -1;   // the node it writes, in the formula's block
};

// Collects a compile's binding steps and marks the nodes they write, so that
// the finished block tells where each went.
class CFormulaTemplateRecorder {
public:
    explicit CFormulaTemplateRecorder(const CFormulaForm& form)
        : m_Form(form)
    {
    }
    const CFormulaForm& GetForm() const { return m_Form; }
    // A step that writes pNode (null: none).
    void Add(const CFormulaBindStep& step, CFormulaNode* pNode);
    void Enter();
    void Leave();
    // The number literal starting at nPos, compiled into pNode from the
    // stretch [nPos, nEnd).
    void Literal(int nPos, int nEnd, CFormulaNode* pNode);
    // Something the form cannot carry: no template is kept.
    void Spoil() { m_bSpoiled = true; }
    bool IsSpoiled() const { return m_bSpoiled; }

    std::vector<CFormulaBindStep>& GetSteps() { return m_Steps; }

private:
    const CFormulaForm& m_Form;
    std::vector<CFormulaBindStep> m_Steps;
    // Per primary being compiled: its kEnter step, and whether it stepped.
    struct Level {
        size_t nEnter = 0;
        bool bStepped = false;
    };
    std::vector<Level> m_Levels;
    bool m_bSpoiled = false;
};

class CFormulaTemplates {
public:
    // The process's templates; on unless switched off (tests compare the
    // two ways).
    static CFormulaTemplates& Get();
    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnabled; }
    void Clear();
    // How many lists were bound from templates so far.
    size_t GetBoundCount() const { return m_nBound; }

    // The list for the form's text bound in pShape for pCell, through the
    // engine (references collected as the compiler collects them); null
    // when there is no template of the form or its binding fails here.
    std::unique_ptr<CFormulaNodeList> Instantiate(CFormulaEngine& engine, std::string_view strText,
                                                  const CFormulaForm& form, CCell* pCell, CCellOwner* pShape);
    // Keeps the template of a finished compile (its steps in the recorder,
    // its nodes in the list, still marked); clears the marks either way.
    void Keep(CFormulaTemplateRecorder& recorder, CFormulaNodeList& list);

private:
    struct Template {
        std::vector<CFormulaNode> block;
        int nSize = 0;
        std::vector<CFormulaBindStep> steps;
        std::vector<int32_t> literalNodes;
        size_t nObjIds = 0;
    };
    // Forms are few; a text that keeps making new ones (numbers kept in its
    // form) is not let to grow the table without end.
    static constexpr size_t kMaxTemplates = 4096;

    bool m_bEnabled = true;
    size_t m_nBound = 0;
    std::unordered_map<std::string, Template> m_Templates;
    std::vector<CCellOwner*> m_Owners;  // the owners saved by kEnter; not owned
    int m_nBinding = 0;                 // bindings under way, one inside another
};

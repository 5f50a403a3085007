// Texts and addresses from documents on their way into exported HTML: the
// five characters that could end an attribute or open a tag are escaped, and
// addresses a browser would run as script are recognised however they are
// disguised with letter case, blanks and control characters.
#include "engine/cells/HtmlSafeText.h"

#include <string>

#include <gtest/gtest.h>

TEST(HtmlSafeText, EscapesTheFiveMarkupCharacters)
{
    struct Case {
        const char* id;
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"plain", "Budget 2026", "Budget 2026"},
        {"each", "&<>\"'", "&amp;&lt;&gt;&quot;&#39;"},
        {"quote-breakout", "x\" onmouseover=\"alert(1)", "x&quot; onmouseover=&quot;alert(1)"},
        {"tag", "<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"entity-kept-literal", "&amp;", "&amp;amp;"},
        {"high-bytes-kept", "caf\xe9 \x80", "caf\xe9 \x80"},
        {"line-breaks-kept", "a\r\nb", "a\r\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(HtmlEscapeAttribute(c.text), c.escaped);
        // Between tags and in double-quoted values the apostrophe may stay.
        CString expected(c.escaped);
        expected.Replace("&#39;", "'");
        std::string text("kept:");
        HtmlEscapeText(c.text, text);
        EXPECT_EQ(text, "kept:" + expected.str());
    }
}

TEST(HtmlSafeText, ScriptSchemesInAnyDisguise)
{
    struct Case {
        const char* id;
        const char* address;
        bool script;
    };
    const Case cases[] = {
        {"javascript", "javascript:alert(1)", true},
        {"upper", "JAVASCRIPT:alert(1)", true},
        {"mixed", "JaVaScRiPt:alert(1)", true},
        {"vbscript", "vbscript:msgbox(1)", true},
        {"data", "data:text/html,<script>alert(1)</script>", true},
        {"data-upper", "DATA:text/html;base64,PHNjcmlwdD4=", true},
        {"leading-blanks", "   javascript:alert(1)", true},
        {"leading-controls", "\x01\x1f\x7f", false},
        {"leading-control-then-scheme", "\x01\x08 javascript:alert(1)", true},
        {"tab-inside", "java\tscript:alert(1)", true},
        {"newline-inside", "java\r\nscript:alert(1)", true},
        {"http", "http://example.org/javascript:x", false},
        {"mailto", "mailto:someone@example.org", false},
        {"file", "file://C:/x.tvd", false},
        {"drive", "C:\\data\\x.tvd", false},
        {"relative", "../pages/javascript.html", false},
        {"no-scheme", "javascript", false},
        {"empty", "", false},
        {"other-letters-before", "xjavascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsScriptAddress(c.address), c.script);
    }
}

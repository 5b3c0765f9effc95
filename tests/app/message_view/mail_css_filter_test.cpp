/*
 * Pins the exact text that the CSS filter writes, for declaration lists as found in style
 * attributes and for whole style sheets. Each row pairs an input with the full expected output, so
 * a change in spacing, quoting, escaping or letter case fails as surely as a declaration wrongly
 * kept or lost.
 */
#include <gtest/gtest.h>

#include "message_view/mail_css_filter.h"

using namespace brindle;

namespace {

// The filter gives an empty optional when it keeps no declaration; it is shown as "(none)" so that
// a row can tell this from an empty string.
QString declarations(const char* css) {
    return MailCssFilter::filterDeclarations(QString::fromUtf8(css), {}).value_or("(none)");
}

QString sheet(const char* css) {
    return MailCssFilter::filterStyleSheet(QString::fromUtf8(css), {});
}

} // namespace

// What the browser reads is what was judged: escapes undone, comments and tokens left
// open at the end taken as CSS Syntax takes them, and everything written anew.
TEST(MailCssFilter, ReadsDeclarationsAsTheBrowserDoes) {
    // Escapes are undone before a name is judged: in "b\61 ckground" the hex 61 is "a" and the
    // space only ends the escape, so this is background. An open "[" swallows the semicolon after
    // it, which is why "[a 1fr;width:1px" loses both declarations, while "[a) 1fr];width:1px"
    // loses only the first.
    const struct {
        const char* css;
        // A "<" is written as the escape "\3c " in names and strings alike, so "</style" can never
        // appear in the result and end the style element early.
        const char* kept;
    } cases[] = {
        {"b\\61 ckground:u\\72l(x.png)", "background:url(\"x.png\")"},
        {"background:url( \"a b.png\" ) no-repeat", "background:url(\"a b.png\") no-repeat"},
        {"background:url(x\\).png)", "background:url(\"x).png\")"},
        {"background:URL(https://x.test/a.png", "background:url(\"https://x.test/a.png\")"},
        {"background:url(\"x\\\"y.png\")", "background:url(\"x\\\"y.png\")"},
        {"background:url('file:///x')", "(none)"},
        {"background:url(a b)", "(none)"},
        {"background:url(\"a\nb\")", "(none)"},
        {"background:image-set(url(a.png) 1x, \"file:///b.png\" 2x)", "(none)"},
        {"background-image:image-set(\"a.png\" 1x)", "background-image:image-set(\"a.png\" 1x)"},
        {"color:re\\\nd", "(none)"},
        {"color:red/**/;/**/width:1px", "color:red;width:1px"},
        {"font-family:Arial/**/Black", "font-family:Arial/**/Black"},
        {"font-family:\\3c /style\\3e", "font-family:\\3c /style\\>"},
        {"content:\"a</style>\"", "content:\"a\\3c /style>\""},
        {"width:calc(100% - 2px", "width:calc(100% - 2px)"},
        {"grid-template-columns:[a 1fr;width:1px", "(none)"},
        {"grid-template-columns:[a) 1fr];width:1px", "width:1px"},
        {"color:\"open", "color:\"open\""},
        {"width:1\\65 m", "width:1\\65 m"},
        {"COLOR:Red !IMPORTANT;;;x:1;width", "color:Red!important"},
        {"color:red;--x:url(a.png);width:var(--x)", "color:red"},
        {"color:red;behavior:url(x.htc);-moz-binding:url(x.xml)", "color:red"},
        {"color:expression(alert(1));width:1px", "width:1px"},
        {"@import url(x.css);color:red", "color:red"},
        {"position:fixed !important;z-index:1e9;z-index:-7",
         "position:static!important;z-index:-7"},
        {"mso-line-height-rule:exactly;-webkit-text-size-adjust:100%",
         "mso-line-height-rule:exactly;-webkit-text-size-adjust:100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(declarations(c.css).toStdString(), c.kept) << c.css;
}

TEST(MailCssFilter, KeepsRulesAndMediaAndMovesTheMailsNames) {
    // Class and id names get the prefix "mail-" once; ".mail-x" stays as it is. In attribute
    // selectors a value is prefixed where it matches whole words or the start, as in [id^=n], but
    // not for [class*=col], since "col" may sit anywhere in a name. A bad selector costs only its
    // own rule, whereas a stray "}" ends the sheet: "p{color:red}}q{color:blue}" keeps p and loses
    // q.
    const struct {
        const char* css;
        const char* kept;
    } cases[] = {
        {"p { color : red ; }", "p{color:red}"},
        {".a,.b > #c:hover::before{color:red}",
         ".mail-a,.mail-b > #mail-c:hover::before{color:red}"},
        {"[class~=x i],[class=\"a b\"],[id^=n],td[class*=col]{width:1px}",
         "[class~=\"mail-x\" i],[class=\"mail-a mail-b\"],[id^=\"mail-n\"],td[class*=\"col\"]"
         "{width:1px}"},
        {"p:not(.x,#y){margin:0}", "p:not(.mail-x,#mail-y){margin:0}"},
        {".mail-x{color:red}", ".mail-x{color:red}"},
        {"@media screen and (max-width:600px){.c{width:100%!important}}",
         "@media screen and (max-width:600px){.mail-c{width:100%!important}}"},
        {"@media print{@media screen{p{color:red}}}", ""},
        {"@import url(x.css);@charset \"utf-8\";@font-face{src:url(f.woff)}p{color:red}",
         "p{color:red}"},
        {"@supports (display:grid){p{color:red}}@page{margin:0}@keyframes k{to{opacity:0}}", ""},
        {"<!-- p{color:red} -->", "p{color:red}"},
        {"p{color:red", "p{color:red}"},
        {"p{}q{color:blue}p&q{color:red}", "q{color:blue}"},
        {"p{color:red}}q{color:blue}", "p{color:red}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet(c.css).toStdString(), c.kept) << c.css;
}

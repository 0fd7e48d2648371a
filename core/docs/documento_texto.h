// DocumentoTexto: a text document built the way a word processor is driven
// from a program: a new document, then font size, bold, paragraph
// alignment and text inserted at the cursor, where a carriage return ends a
// paragraph and a tab moves to the next tab stop. Alignment applies to the
// paragraph the cursor is in, and a new paragraph keeps the alignment of the
// one it follows; font size and bold apply to the text inserted after them.
//
// DocumentoOdt (documento_odt.h) writes the document as an OpenDocument
// text file and opens it with the desktop's program; DocumentoTextoGravado
// records the calls (tests).
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

class DocumentoTexto
{
public:
    virtual ~DocumentoTexto() = default;

    // the word processor comes to the front once the document is done
    virtual void AppShow() = 0;
    // a new empty document (what was built before is dropped)
    virtual void FileNew() = 0;
    virtual void FontSize(int pontos) = 0;
    // bold on (the call without argument), or off with false
    virtual void Bold(bool ligado = true) = 0;
    virtual void CenterPara() = 0;
    virtual void JustifyPara() = 0;
    virtual void RightPara() = 0;
    virtual void LeftPara() = 0;
    // text at the cursor; "\r" (or "\n") ends a paragraph, "\t" is a tab
    virtual void Insert(const QString &texto) = 0;
    // the routine is done with the document, which stays for the user
    virtual void Concluir() = 0;
};

// Records every call as a line: "AppShow", "FileNew", "FontSize(18)",
// "bold", "bold(false)", "CenterPara", "JustifyPara", "RightPara",
// "LeftPara", "insert(<text>)" and "Concluir".
class DocumentoTextoGravado : public DocumentoTexto
{
public:
    QStringList chamadas;

    void AppShow() override { chamadas << QStringLiteral("AppShow"); }
    void FileNew() override { chamadas << QStringLiteral("FileNew"); }
    void FontSize(int pontos) override { chamadas << QStringLiteral("FontSize(%1)").arg(pontos); }
    void Bold(bool ligado = true) override { chamadas << (ligado ? QStringLiteral("bold") : QStringLiteral("bold(false)")); }
    void CenterPara() override { chamadas << QStringLiteral("CenterPara"); }
    void JustifyPara() override { chamadas << QStringLiteral("JustifyPara"); }
    void RightPara() override { chamadas << QStringLiteral("RightPara"); }
    void LeftPara() override { chamadas << QStringLiteral("LeftPara"); }
    void Insert(const QString &texto) override { chamadas << QStringLiteral("insert(") + texto + QLatin1Char(')'); }
    void Concluir() override { chamadas << QStringLiteral("Concluir"); }
};
#pragma GCC visibility pop

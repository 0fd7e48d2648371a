// The printed documentation of a release: a text page of 96 columns with
// the company's trade name, the page, the time, the system and release in
// the header, and the documentation text from line 7 (line 5 on the
// following pages), a new page when the line reaches 60.
#pragma once
#pragma GCC visibility push(default)

#include <QDateTime>
#include <QString>

class TextReport;

// writes the report into `rel` and closes it (the preview, unless output is
// suppressed)
void ImprimirDocumentacaoVersao(TextReport &rel, const QString &fantasia, const QString &sistema,
                                const QString &release, const QString &documentacao, const QDateTime &agora);
#pragma GCC visibility pop

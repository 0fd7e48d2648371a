// The masked date edit of the forms (dd/mm/yyyy) and the date typed in it.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

// an edit with the dd/mm/yyyy mask, named `nome`, showing `inicial`
// (a text such as the working period's DataInicial) when it is a date
QLineEdit *CampoData(QWidget *pai, const char *nome, const QString &inicial = QString());

// the date typed; ConvertError ("'31/02/2026' não é uma data válida") when
// the text is not one, so the error handler tells the user and nothing runs
QDate DataDoCampo(const QLineEdit *campo);
#pragma GCC visibility pop

// What the accounting consults share: the date as typed and the shared
// wait form around a step.
#pragma once
#pragma GCC visibility push(default)

#include "accounting/accounting_controls.h"
#include "accounting/journal_entry.h"
#include "core/kernel/startup.h"

#include <QDate>

#include <optional>

// "dd/mm/yyyy"; an invalid date for anything else
inline QDate DataDigitada(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// the shared wait form with a text, for the length of a step
struct JanelaAguarde {
    explicit JanelaAguarde(const QString &texto)
    {
        if (Processando) {
            Processando->lblLinhaI->setText(texto);
            Processando->Mostrar();
        }
    }
    ~JanelaAguarde()
    {
        if (Processando)
            Processando->hide();
    }
    JanelaAguarde(const JanelaAguarde &) = delete;
    JanelaAguarde &operator=(const JanelaAguarde &) = delete;
};
#pragma GCC visibility pop

// The rows of other tables that name a record of a register: a register
// declares them ("these columns of that table hold my code") with what the
// user calls them, and a delete of a record that some of them name is
// refused with that description, checked inside the deleting transaction.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class Connection;

struct UsoRegistro {
    QString tabela;      // "CAIXA"
    QStringList colunas; // columns that hold the record's code, any of them ("CONTA_DEVEDORA", "CONTA_CREDORA")
    QString descricao;   // as the refusal names it: "movimento de caixa"
    // the user's company column, matched with the record's company for a
    // register kept per company (empty: rows of every company count)
    QString empresa;
};

// a use by one column: rows of every company count, or with `mesmaEmpresa`
// only those whose EMPRESA is the record's
UsoRegistro UsadoEm(const QString &tabela, const QString &coluna, const QString &descricao, bool mesmaEmpresa = false);

// the descriptions of the uses whose rows name `codigo` (of company
// `empresa` where the use is matched by company), in declaration order,
// each once; run on `c` inside the caller's transaction
QStringList UsosDoRegistro(Connection &c, const std::vector<UsoRegistro> &usos, const QVariant &codigo,
                           const QVariant &empresa = {});

// "EXCLUSÃO NEGADA !!!" and what uses the record
QString TextoExclusaoNegada(const QStringList &usos);
#pragma GCC visibility pop

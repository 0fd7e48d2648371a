// A batch run over a list of items (customers, suppliers) that writes each
// item in a transaction of its own: stopped halfway, by the user or by an
// error, every item is either written whole or untouched. Qt Core only; the
// window that shows the count is the caller's.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

class Connection;

// told before each item (feitos = the items written so far) and once more
// at the end (feitos = total); false stops the run before the next item
using ProgressoLote = std::function<bool(int feitos, int total, const QString &item)>;

struct ResultadoLote {
    int total = 0;
    int feitos = 0;
    bool interrompido = false; // stopped by the user before the end
};

// Runs gravar(i) for i = 0 .. total-1, each inside its own transaction on
// `c`, committed before the next. An error rolls the item back and passes
// on; the items before it stay written.
ResultadoLote ExecutarLote(Connection &c, int total, const std::function<QString(int)> &rotulo,
                           const std::function<void(int)> &gravar, const ProgressoLote &progresso);

// the result line of a run: "Concluído: 12 de 12 clientes" or
// "Interrompido: 5 de 12 clientes" ("clientes" is `itens`)
QString TextoResultadoLote(const ResultadoLote &r, const QString &itens);
#pragma GCC visibility pop

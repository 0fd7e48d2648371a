// The sell-out files an outside data collector picks up from its folder:
// points of sale, stock positions of the brands' products, sell-out lines
// and salespeople of the brands marked for it (MARCA.VOZIDA "SIM").
#pragma once
#pragma GCC visibility push(default)

#include "export_fields.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

namespace Acerra {

struct Parametros {
    int empresa = 0;
    QDate dataArquivo;                   // the day of transmission (headers and file names)
    ExportacaoContador::Periodo periodo; // the orders' emission dates
};

// A sell-out row as the "Produtos" tab shows it.
struct LinhaVenda {
    long long pedido = 0;
    QDate emissao;
    QString situacao;
    long long produto = 0;
    QString ean, descricao, marca, cliente;
    Decimal qtd, unitario;
};

struct Resultado {
    QStringList arquivos; // vmi_pdv, vmiposest_, vmisellout_, vmi_vend
    QStringList erros;    // the lines of the error box
    QStringList legenda;  // the daily totals and the grand total
    std::vector<LinhaVenda> vendas;
};

// the file names of a day of transmission, in the order of Resultado::arquivos
QStringList NomesArquivos(const QDate &dataArquivo);

// One line of the daily legend: the date and four amounts, each
// right-aligned in 11, two blanks apart.
QString LinhaLegenda(const QString &rotulo, const Decimal &vendas, const Decimal &cancelamentos,
                     const Decimal &devolucoes);

// Writes the four files into `pasta` (existing), each under a temporary
// name, all named once every file is whole. Throws RegistroFixo::
// ArquivoInvalido naming the file.
Resultado Gerar(Connection &c, const Parametros &p, const QString &pasta);

} // namespace Acerra
#pragma GCC visibility pop

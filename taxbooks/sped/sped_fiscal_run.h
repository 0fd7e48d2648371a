// One SPED Fiscal generation run as the block generators see it: the open
// file, the connection whose read-only snapshot transaction the whole run
// reads in, and the choices of the form. The form fills it after the
// book-row check and the preparation; each block generator writes its block
// (opening, records, closing) through the file and adds its lines to the
// log. A generator throws (RegistroFixo::CampoInvalido, DbError) to stop the
// run; the file then keeps its temporary name and is never put in place.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_fiscal.h"

#include <QDate>
#include <QString>

#include <functional>

class Connection;

struct ExecucaoSpedFiscal {
    Connection &conexao;   // read-only snapshot transaction open for the run
    TSpedFiscal &arquivo;  // opened (Abertura) by the form before block 0
    int empresa = 0;       // the company typed in txtEmpresa, for every selection
    QDate inicio, fim;     // DataInicial, DataFinal
    QString ufEmpresa;     // the company's state (substitution records)
    QString municipioEmpresa; // the company's IBGE city code (D100 COD_MUN_DEST)
    QString perfil;        // "A", "B" or "C"
    bool entrada = true, saida = true, ecf = true, combustivel = true;
    bool st = false, ipi = false, inventario = false;
    QDate dataInventario;
    QString motivoInventario;    // "01" to "05"
    QDate vencimentoIcms;        // DataFinal + VENCIMENTO_APOS of tax 1
    QString codigoRecolhimentoIcms;
    double totalInventario = 0;  // filled by the preparation (txtTotalInventario)
    std::function<void(const QString &)> memo;     // a line of the form's log
    std::function<void(const QString &)> situacao; // the status panel's text
    std::function<bool()> cancelado;               // true when the user cancelled
    QString finalidade = QStringLiteral("0"); // first character of cboFinalidade
    QString atividade = QStringLiteral("1");  // first character of cboAtividade
};

// Blocks after C, in the order the run writes them. Each opens and closes
// its own block.
void GerarBlocoD(ExecucaoSpedFiscal &run);
void GerarBlocoE(ExecucaoSpedFiscal &run);
void GerarBlocoG(ExecucaoSpedFiscal &run);
void GerarBlocoH(ExecucaoSpedFiscal &run);
void GerarBlocoK(ExecucaoSpedFiscal &run);
void GerarBloco1(ExecucaoSpedFiscal &run);
#pragma GCC visibility pop

// The return file of Banco da Amazônia for collections paid by bar code
// (FEBRABAN layout: a header, detail records "G", 150 positions a line):
// its fields as the viewer shows them, the instalment each paid bar code
// stands for, and the list of the received titles ("TITULOS RECEBIDOS -
// BASA BANCO DA AMAZONIA S.A") matched to the working company's instalments.
// Nothing here writes to the database.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;
class TextReport;

// the header (first line), each field exactly as read
struct CabecalhoBasa {
    QString codigoRegistro, remessa, convenio, nomeEmpresa, codigoBanco, nomeBanco, dataArquivo, nsa, layout;
};
// a detail record, each field exactly as read
struct DetalheBasa {
    QString codigo, agenciaCreditada, dataPagamento, dataCredito, codigoBarras, valor, tarifa, registro,
        agenciaArrecadadora, forma, reservado;
};

// Fields by fixed widths from the start of the line; a shorter line leaves
// the fields past its end empty (or shorter).
CabecalhoBasa LerCabecalhoBasa(const QString &linha);
DetalheBasa LerDetalheBasa(const QString &linha);
// a line of a received title: "G" at position 1
bool LinhaDetalheBasa(const QString &linha);

// The instalment (FATURA) a bar code of our BASA slips pays, 0 when the bar
// code is not one of them. The slip's free field (positions 20-44) is the
// agency (4), the agreement (4), the nosso número (16: the agreement again
// and the instalment in 12 digits) and the product "8".
int FaturaDoCodigoBarrasBasa(const QString &codigoBarras);

// One received title of the print. Amount and fee are converted from the
// record (two implied decimals); a field that is not a number stops the
// reading with the conversion error.
struct RecebidoBasa {
    int linha = 0; // of the file, from 1
    int cliente = 0;
    QString razao, titulo;
    int fatura = 0, parcela = 0, parcelas = 0;
    Decimal valorParcela;
    QDate emissao, vencimento;
    int planoContas = 0;
    Decimal valorRecebido, tarifa;
    QString dataPagamento; // "dd/mm/yyyy" from the record's year-month-day
};

// The "G" records of the file (the header skipped) whose bar code leads to
// an instalment of the company `empresa`; the others are left out. A "G"
// record shorter than the layout's 150 positions stops the reading with a
// ConvertError naming its line.
std::vector<RecebidoBasa> LerRecebidosBasa(Connection &c, int empresa, const QStringList &linhas);

struct CabecalhoExtratoBasa {
    QString empresaFantasia;
    QDate hoje;
};

// The print on `RELATORIO` (set up, opened and closed here: the close shows
// the preview as the report output is set): 66 lines by 96 columns, the
// page header on every page, a new page before a line would pass line 64.
void ImprimirExtratoBasa(TextReport &RELATORIO, const CabecalhoExtratoBasa &cabecalho,
                         const std::vector<RecebidoBasa> &recebidos);
#pragma GCC visibility pop

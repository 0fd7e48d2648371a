// The column headings of the payables and cheque reports, as they print.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <initializer_list>
#include <utility>

// a heading of `largura` characters with each word at its character (from 1)
inline QString Colocar(int largura, std::initializer_list<std::pair<int, const char *>> palavras)
{
    // Starts from a line of blanks and lays each word over it, so the gaps between words stay
    // blank. Colocar(98, {{80, "DESCONTO"}}) fills columns 80 to 87 and leaves 88 to 98 blank.
    QString s(largura, u' ');
    for (const auto &[coluna, palavra] : palavras) {
        const QString p = QString::fromUtf8(palavra);
        // Columns count from 1 and QString positions from 0, hence the - 1. Replacing as many
        // characters as the word has keeps the columns after it in place.
        s.replace(coluna - 1, p.size(), p);
    }
    // A word that runs past the end makes the string longer, so the result is cut back to the
    // width.
    return s.left(largura);
}

// CODIGO at 67 stands above BAIXA of kCabPagarPeriodoB and DESCONTO at 117 above its ATE VNCTO;
// moving a word in one line means moving it in the other.
inline const QString kCabPagarPeriodoA = Colocar(135, {{67, "CODIGO"}, {117, "DESCONTO"}});
inline const QString kCabPagarPeriodoB = QStringLiteral("COD    FORNECEDOR                    HISTORICO                    BAIXA    PCL   VENCIMENTO        VALOR   ATRASO   ATE VNCTO     TOTAL");
inline const QString kCabDescontoA = Colocar(135, {{117, "DESCONTO"}});
inline const QString kCabPagarEspecieB = QStringLiteral("COD    FORNECEDOR                    DOCUMENTO          NOTA FISCAL    PCL       VENCIMENTO        VALOR   ATRASO   ATE VNCTO     TOTAL");
inline const QString kCabPagarFornecedorA = Colocar(98, {{80, "DESCONTO"}});
inline const QString kCabPagarFornecedorB = QStringLiteral("LCTO         TITULO               PCL       VENCIMENTO        VALOR   ATRASO   ATE VNCTO     TOTAL");
inline const QString kCabPagarPlanoB = QStringLiteral("COD    FORNECEDOR                    DOCUMENTO                         PCL       VENCIMENTO        VALOR   ATRASO   ATE VNCTO     TOTAL");
// The last TOTAL fills columns 117 to 121, which is where the width ends.
inline const QString kCabPagasPeriodoA = Colocar(121, {{1, "DATA"}, {91, "VALOR"}, {99, "DIAS"}, {108, "TOTAL"}, {117, "TOTAL"}});
inline const QString kCabPagasPeriodoB = QStringLiteral("BAIXA       FORNECEDOR                    HISTORICO                                       PAGO    ATRASO   JUROS    DESCONTOS     TOTAL");
// Read downwards with the line below it: NUMERO over BAIXA, DATA over BAIXA.
inline const QString kCabPagasFornecedorA = QStringLiteral("NUMERO          DATA");
inline const QString kCabPagasFornecedorB = QStringLiteral("BAIXA           BAIXA              VALOR     ATRASO        JUROS    DESCONTOS       TOTAL");
inline const QString kCabPlanilhaDia = QStringLiteral("Vencimento                   Total");

inline const QString kCabChequeReceber = QStringLiteral("COD      BANCO           VENCIMENTO  CHEQUE           VALOR    CLIENTE                         ");
inline const QString kCabLoteCheque = QStringLiteral("DATA          LOTE           TOTAL   HISTORICO                                                  ");
inline const QString kCabChequeEmitido = QStringLiteral("CHEQUE          EMISSAO         VALOR    VENCIMENTO     NOMINAL                      HISTORICO  ");
inline const QString kCabChequeCompensado = QStringLiteral("COMPENSADO       CHEQUE       EMISSAO         VALOR    VENCIMENTO     NOMINAL                     HISTORICO  ");
#pragma GCC visibility pop

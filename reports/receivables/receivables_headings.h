// The column headings of the receivables reports, as they print.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// Upper line of a two-line heading: DESCONTO stands above ATE VENCTO of the line below, and the
// two read as one title. The spaces are part of the layout, trailing ones included, and bring both
// lines to the same width.
inline const QString kCabClienteA = QStringLiteral("                                                     DESCONTO                                  "); // 95
inline const QString kCabClienteB = QStringLiteral("TITULO      ESPECIE  PCL  VENCIMENTO        VALOR    ATE VENCTO  ATRASO    JUROS          TOTAL"); // 95
inline const QString kCabPeriodo = QStringLiteral("COD  RAZAO SOCIAL                                DOC           PARCELA    FATURA    ESPECIE          VENCIMENTO         VALOR   ATRASO      JUROS            TOTAL"); // 162
inline const QString kCabSintetico = QStringLiteral("CODIGO-FANTASIA                          CIDADE            FONE                           TOTAL "); // 96
// Differs from the next heading in one title, DOCUMENTO against FATURA. From PCL on, the two have
// the same columns, so a shift in one has to be repeated in the other.
inline const QString kCabVendedorB = QStringLiteral("RAZAO SOCIAL                                         DOCUMENTO  PCL   VENCIMENTO       VALOR    ATE VENCTO  ATRASO    JUROS        TOTAL"); // 136
inline const QString kCabVendedorC = QStringLiteral("RAZAO SOCIAL                                           FATURA   PCL   VENCIMENTO       VALOR    ATE VENCTO  ATRASO    JUROS        TOTAL"); // 136
inline const QString kCabChequeA = QStringLiteral("                           DATA         NUMERO                 NOME                                   DATA                             "); // 135
inline const QString kCabChequeB = QStringLiteral("COD      BANCO             VENCIMENTO   CHEQUE         VALOR   TITULAR                                DEVOLUCAO    DIAS           JUROS"); // 135
inline const QString kCabBanco = QStringLiteral("COD    RAZAO SOCIAL                               FATURA     TIPO          PARC   VENCIMENTO      VALOR  ATRASO      JUROS        TOTAL"); // 135
inline const QString kCabCobrancaA = QStringLiteral("CODIGO                                        NUMER0   NUMERO                           VALOR     DATA        DIAS      TOTAL   VALOR    "); // 137
inline const QString kCabCobrancaB = QStringLiteral("CLIENTE RAZAO SOCIAL                          FATURA   DOCUMENTO  ESPECIE   PARCELA     RECEBER   VENCIMENTO  ATRASO    JUROS   CORRIGIDO"); // 137
// Follows the kCabCobranca pair as far as the days late, then has one protest date where that pair
// has interest and corrected value.
inline const QString kCabProtestoA = QStringLiteral("CODIGO                                        NUMER0   NUMERO                           VALOR     DATA        DIAS      DATA             "); // 137
inline const QString kCabProtestoB = QStringLiteral("CLIENTE RAZAO SOCIAL                          FATURA   DOCUMENTO  ESPECIE   PARCELA     RECEBER   VENCIMENTO  ATRASO    PROTESTO         "); // 137
inline const QString kCabRecebidasPeriodoB = QStringLiteral("BAIXA       BAIXA  CLIENTE                        VALOR ATRASO  JUROS DESCONTOS     TOTAL"); // 89
// Printed under kCabRecebidasPeriodoA in condensed type. Its titles follow the wider set of
// columns of the one-species list, which also shows the issue and due dates.
inline const QString kCabRecebidasEspecieB = QStringLiteral("BAIXA       BAIXA   CLIENTE RAZAO SOCIAL                    EMISSAO     VENCIMENTO       VALOR ATRASO   JUROS  DESCONTOS      TOTAL"); // 131
inline const QString kCabRecebidasVendedorA = QStringLiteral("NUMERO   DATA        CODIGO                               NUMERO  PAR   %         VALOR         VALOR      CHEQUE  DATA"); // 119
// The last three titles follow the order in which the salesperson's rows print a cheque: its
// number, its due date, then its clearing date.
inline const QString kCabRecebidasVendedorB = QStringLiteral("BAIXA    BAIXA       CLIENTE  RAZAO SOCIAL                PEDIDO  CELA  COMISSAO  RECEBIDO      COMISSAO   CODIGO  VENCIMENTO  COMPENSADO"); // 137
inline const QString kCabFicha = QStringLiteral("Emissão     Histórico                                           Crédito    Débito         Saldo"); // 95
// Built by padding: 96 characters and then 40 make 136, the width of kCabVendedorB and
// kCabVendedorC. DESCONTO therefore starts at column 97, above their ATE VENCTO.
inline const QString kCabVendedorA = QStringLiteral("CODIGO").leftJustified(96) + QStringLiteral("DESCONTO").leftJustified(40);
inline const QString kCabSaldoFicha = QStringLiteral("       FICHA  DESCRICAO                                                                  SALDO ");
// Serves as the upper line for two different second lines. DATA starts at column 13, where both
// have their second BAIXA, so moving it in one place would break the other.
inline const QString kCabRecebidasPeriodoA = QStringLiteral("NUMERO      DATA");
// DATA at column 9 and the second NUMERO at 24 stand above BAIXA and TITULO of the line below.
inline const QString kCabRecebidasClienteA = QStringLiteral("NUMERO  DATA           NUMERO");
inline const QString kCabRecebidasClienteB = QStringLiteral("BAIXA   BAIXA          TITULO       VALOR    ATRASO     JUROS   DESCONTOS      TOTAL");
#pragma GCC visibility pop

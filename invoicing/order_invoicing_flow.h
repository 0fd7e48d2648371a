// The order form's NF-e action: opens the order's invoice, or checks the
// order and writes its invoice (order_invoicing.h) and then opens the NF-e
// form. Boxes go through Dialogs; every question is asked before the
// invoicing's transaction opens. Works on the program's connection and the
// working company.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

// The confirmation of the next fiscal number asked before an invoice is
// written (the number-confirmation dialog): true goes on. Until a
// confirmation is set, the number counts as confirmed.
using ConfirmacaoNota = std::function<bool()>;
void DefinirConfirmacaoNota(ConfirmacaoNota confirmar);

// the order's invoice opened in the NF-e form, or, when it has none, the
// question "Deseja gerar nota NFe ?" and on Yes ValidarNFe. Answers the
// text of the order form's status panel that reads the next fiscal number
// ("Próxima NFe = 000124") when an invoice was written, else empty.
QString AbrirNFe(int pedido);

// The checks of the order (customer, company, approval, the number's
// confirmation, NCM codes, tax sets, the Simples band), the invoice
// written when the order has none, and the NF-e form opened (also when the
// writing stopped, then with no invoice). The wait form stands while the
// invoice is written; `painelNF` receives the status panel's text of the
// next fiscal number when an invoice was written. Always false.
bool ValidarNFe(int pedido, QString *painelNF = nullptr);

// The order form's NFC-e action: another company's order or one not
// approved refused; an order whose invoice is of another model refused
// naming it; the order's NFC-e opened in the NFC-e form; else, on "Atenção:
// Confirma a NFCe ?", the tax sets and the Simples band checked, the NFC-e
// written (GerarNFCe) and the NFC-e form opened. True when the form opened.
bool AbrirNFCe(int pedido);

// the order's fiscal record (cancelled invoices included) in the outbound
// invoice form; "Lançamento fiscal não existe !" when it has none
void AbrirLancamentoFiscal(int pedido);
#pragma GCC visibility pop

// The customer search "PESQUISA DE CLIENTES" (TPESQUISA_CLIENTE) and its two
// look-ups by document, "CONSULTA PESSOA JURIDICA" (TCONSULTA_CNPJ) and
// "CONSULTA PESSOA FISICA" (TCONSULTA_CPF).
//
// The list shows every customer with its city's name and state; a customer
// whose city code names no city is listed too, with an empty city. On opening
// all customers by name; F2 those whose name begins with the typed text, F3
// those whose trade name does (ordered by it), F4 / F5 the one found by CNPJ /
// CPF, F6 those of a city, F7 those of a salesperson. The typed text is always
// bound, and a prefix is matched as typed ("%" and "_" are plain characters).
// Typing positions the list on the first row whose sorting column (the name;
// in the F3 list the trade name) begins with the text.
//
// Enter or a double click picks the row: an invalid state registration is
// told, an inactive customer is refused ("Cliente Inativo !!!", the search
// stays open), the customer's selection message is shown, then the code goes
// to RetornoPesquisa and ClienteSelecionado. Esc answers "0". A caller reads
// the pick with AbrirPesquisa("TPESQUISA_CLIENTE"), which takes "0" for
// nothing picked.
//
// "Transferir" (btnTransferir, kept hidden) copies the customer under the
// cursor, after "Confirma Transferencia ???", into the outside database of
// customer_transfer.h.
//
// Row colours: a legal person whose registration (punctuation removed) is
// invalid for its state in yellow with black text, a blocked customer in red,
// an inactive one in grey; a later rule wins.
#pragma once
#pragma GCC visibility push(default)

#include "core/access/partner_search.h"
#include "core/forms/document_lookup.h"
#include "core/forms/search_form.h"
#include "core/ui/edit_mask.h"

#include <QColor>

#include <memory>
#include <optional>

class QLabel;
class TransferenciaCliente;
class QLineEdit;
class QPushButton;

// the colours of a customer's row (no widgets): background and text; none
// when the row keeps the grid's own
struct CoresLinha {
    QColor fundo;
    QColor texto; // invalid: the grid's
};
std::optional<CoresLinha> CoresCliente(const QString &pessoa, const QString &inscricao, const QString &uf,
                                       const QString &bloqueado, const QString &ativo);
// the registration message of a row: "Inscrição Estadual Inválida !!!" for a
// legal person whose registration, as stored, is invalid for its state
QString MensagemIECliente(const QString &pessoa, const QString &inscricao, const QString &uf);

class TPESQUISA_CLIENTE : public PesquisaParceiro
{
    Q_OBJECT
public:
    explicit TPESQUISA_CLIENTE(QWidget *parent = nullptr);
    ~TPESQUISA_CLIENTE() override;
    static DefinicaoPesquisa definicao();

    // the lists of F2, F3, F6 and F7, and that of one code (F4, F5)
    void PesquisarRazao(const QString &texto);
    void PesquisarFantasia(const QString &texto) override;
    void PesquisarCidade(const QVariant &cidade);
    void PesquisarVendedor(const QVariant &vendedor);
    void PesquisarCodigo(const QVariant &cliente);

    // the colours of a loaded row (0-based); none: the grid's own
    std::optional<CoresLinha> CoresDaLinha(int linha) const;
    // picks the current row (Enter, double click) with the customer's checks
    void EscolherCliente();
    // copies the current customer into the outside database, when confirmed
    void Transferir();

    QLabel *lblMensagemIE = nullptr;
    QPushButton *cmdPedido = nullptr;
    QPushButton *btnTransferir = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void listar(const QString &condicao, const QString &ordem, const QString &parametro, const QVariant &valor);
    void consultarDocumento(bool cnpj);
    void pesquisaDeOutraArea(const QString &classe, bool cidade);
    void mostrarMensagemIE();

    // the outside database's connection, opened by the first transfer
    std::unique_ptr<TransferenciaCliente> transferencia_;
};

// The look-ups of one customer by its punctuated document, as stored.
class ConsultaDocumentoCliente : public ConsultaDocumento
{
    Q_OBJECT
protected:
    ConsultaDocumentoCliente(bool cnpj, QWidget *parent);
};

class TCONSULTA_CNPJ : public ConsultaDocumentoCliente
{
    Q_OBJECT
public:
    explicit TCONSULTA_CNPJ(QWidget *parent = nullptr) : ConsultaDocumentoCliente(true, parent) {}
};

class TCONSULTA_CPF : public ConsultaDocumentoCliente
{
    Q_OBJECT
public:
    explicit TCONSULTA_CPF(QWidget *parent = nullptr) : ConsultaDocumentoCliente(false, parent) {}
};
#pragma GCC visibility pop

// The supplier search "PESQUISA DE FORNECEDORES" (TPESQUISA_FORNECEDOR) and
// its CNPJ look-up "CONSULTA PESSOA JURIDICA" (TCONSULTA_CNPJ_FORNECEDOR).
//
// The list shows the suppliers with a known city: on opening all of them by
// name, on F2 those whose name begins with the typed text, on F3 those whose
// trade name does (ordered by it), on F4 the one picked by CNPJ. The typed
// text is bound with "%" and "_" escaped, so it is matched as typed. Typing
// positions the list on the first name that begins with the text. The pick
// goes to RetornoPesquisa and FornecedorSelecionado; Esc answers "0".
#pragma once
#pragma GCC visibility push(default)

#include "core/access/partner_search.h"
#include "core/forms/search_form.h"
#include "core/forms/document_lookup.h"

class QLabel;
class QPushButton;

class TPESQUISA_FORNECEDOR : public PesquisaParceiro
{
    Q_OBJECT
public:
    explicit TPESQUISA_FORNECEDOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    // the lists of F2, F3 and F4
    void PesquisarRazao(const QString &texto);
    void PesquisarFantasia(const QString &texto) override;
    void PesquisarCodigo(const QString &codigo);

    QPushButton *cmdUltimaCompra = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // a list of the suppliers that the condition takes, in this order
    // `todas`: every row at once; otherwise a packet at a time
    void listar(const QString &condicao, const QString &ordem, const QString &parametro, const QVariant &valor,
                bool todas = true);
    void consultarCnpj();
};

class TCONSULTA_CNPJ_FORNECEDOR : public ConsultaDocumento
{
    Q_OBJECT
public:
    explicit TCONSULTA_CNPJ_FORNECEDOR(QWidget *parent = nullptr);
};
#pragma GCC visibility pop

// Price tables of the working company: the register "Cadastro Tabela de
// Preços" (TfrmCadTabelaPreco), on DMFaturamento.TABELA when the area module
// exists, and the search "Tabela Preços " (TPESQUISA_TABELA_PRECOS).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// The working company's tables by description. Enter in the text lists
// those whose description begins with it; F5 takes the text as a LIKE
// pattern of the user's own ("%" and "_" are wildcards there).
class TPESQUISA_TABELA_PRECOS : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_TABELA_PRECOS(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmCadTabelaPreco : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadTabelaPreco(QWidget *parent = nullptr);
    TfrmCadTabelaPreco(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    // opens table 1 of the working company
    void FormShow() override;
    void PrepararListagem(ListagemCadastro &l) override;
};

// a typed text as a LIKE pattern of the user's own under ESCAPE '\': "%" and
// "_" stay wildcards, a "\" is matched as typed
QString PadraoDoUsuario(const QString &texto);

// forms of the price tables in the form catalogue
void RegistrarFormulariosTabelaPreco();
#pragma GCC visibility pop

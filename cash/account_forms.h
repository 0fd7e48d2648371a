// Movement accounts (cash boxes and bank accounts of the company): the
// register "MANUTENÇÃO DE CONTAS CORRENTES" with its listing, the account
// search "PESQUISA CONTA CORRENTE" and the chart search "Plano de Contas" the
// cash book classifies movements with. All of them read the working
// company's rows only.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <memory>

class ListagemCadastro;
class QLabel;

class TPESQUISA_CONTA_CORRENTE : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_CONTA_CORRENTE(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TPESQUISA_PLANO_CONTAS_CAIXA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_PLANO_CONTAS_CAIXA(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

    // Both lists hold the working company's active accounts that take
    // postings (the one kind the cash book posts to)
    enum class Lista {
        PorDescricao, // on opening and F5: whose description begins with the text, by description
        PorConta,     // F4: whose code begins with the text, by code
    };
    void Listar(Lista lista, const QString &texto);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // Enter and double click: an account that takes no postings cannot be picked
    void EscolherLancamento();
};

class TCADCONTACORRENTE : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADCONTACORRENTE(QWidget *parent = nullptr);
    ~TCADCONTACORRENTE() override;
    static DefinicaoCadastro definicao();

    QLabel *lblNomeConta; // the chart account's description
    const ListagemCadastro *Impresso() const { return listagem_.get(); }

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    void Listagem() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the bank fields shown only on bank accounts; the chart name beside its code
    void atualizarExibicao();
    void focarCampo(const QString &controle);

    std::unique_ptr<ListagemCadastro> listagem_;
};

void RegistrarContasCorrente();
#pragma GCC visibility pop

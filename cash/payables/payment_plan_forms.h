// Payment plans (in how many instalments a document is paid, the due days
// of each and the rates that go with it): the register "MANUTENÇÃO FORMAS
// DE PAGAMENTO" (TCADFORMAPGTO) with its printed list, and the search
// "PESQUISA FORMAS DE PAGAMENTO" (TPESQUISA_FORMAPGTO) that every form opens
// with F1 on a plan field. Plans are shared by the companies.
//
// A caller picks a plan with
//     const QString codigo = AbrirPesquisa("TPESQUISA_FORMAPGTO");
//     if (!codigo.isEmpty()) ...FORMAPGTO = codigo
// (Esc answers "0", which AbrirPesquisa turns into the empty answer; a
// caller that reads RetornoPesquisa itself sees the "0").
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <memory>

class ListagemCadastro;
class ReportDocument;

class TPESQUISA_FORMAPGTO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_FORMAPGTO(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();

protected:
    // F10 opens the register when the menu item allows it
    bool FormKeyDown(QKeyEvent *e) override;
};

class TCADFORMAPGTO : public CadastroBase
{
    Q_OBJECT
public:
    // on a query and dataset of its own
    explicit TCADFORMAPGTO(QWidget *parent = nullptr);
    // on the main data module's plan chain (VIVudorov.FORMAPGTO)
    TCADFORMAPGTO(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    ~TCADFORMAPGTO() override;
    static DefinicaoCadastro definicao();

    // Enter in "Dias Intervalos ": an empty step is refused with a notice
    // (false); with no due days yet, the days and the description are
    // filled from the instalments and the step
    bool PreencherIntervalos();
    // the checks of a save: instalments, separators, instalment count and
    // the columns the table requires
    bool ValidarDados();

    // the page of the last printed list
    const ReportDocument *Impresso() const;

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    // PermissaoAlterar, then ValidarDados
    bool Validar() override;
    // "FORMAS DE PAGAMENTOS"
    void Listagem() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void focarCampo(const QString &controle);

    std::unique_ptr<ListagemCadastro> listagem_;
};

void RegistrarPlanosPagamento();
#pragma GCC visibility pop

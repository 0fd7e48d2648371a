// The tax groups (TfrmCadGrupoTributacao, "MANUTENÇÃO"): a group of products
// and services taxed alike, shared by every company, with the grid of the
// working company's tax sets of the group ("Conjuntos de Tributação"), which
// is the way into the tax-set register: Enter or a double click opens the
// set on the row, Insert opens the register for a new set of the group.
//
// Shown, it reads the group TributacaoGrupo and, when TributacaoTransacao
// and both states are given, puts the grid on that set.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/ui/db_grid.h"

#include <memory>

class ListagemCadastro;
class ReportDocument;

class TfrmCadGrupoTributacao : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCadGrupoTributacao(QWidget *parent = nullptr);
    ~TfrmCadGrupoTributacao() override;
    static DefinicaoCadastro definicao();

    ::Query SQL_CONJUNTOS;
    DataSetProvider DSP_CONJUNTOS;
    ClientDataSet CONJUNTOS;
    DataSource *DS_CONJUNTOS;
    DBGrid *dbgConjuntos;

    // reads the group and its sets; false (grid empty) when there is none
    bool LerGrupo(int grupo);
    const ReportDocument *Impresso() const;
    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    // a code that tax sets still name is kept
    void Excluir(ClientDataSet &dados) override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void AbrirPesquisa() override;
    bool Grava() override;
    // the group's sets of the working company
    void Listagem() override;

private:
    void lerConjuntos(int grupo);
    void abrirConjunto(bool novo);
    int grupoAtual();
    std::unique_ptr<ListagemCadastro> listagem_;
};
#pragma GCC visibility pop

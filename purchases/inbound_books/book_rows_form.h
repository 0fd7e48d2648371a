// "LANÇAMENTOS FISCAIS": the form in which the clerk reviews the fiscal book
// rows of one invoice and corrects its ICMS rows by hand, beside its
// PIS/COFINS rows, the IPI and tax-substitution summaries of its items and
// its tax-group accumulators. The inbound and the outbound invoice each
// state on it where their rows are, how the invoice is opened and its rows
// removed, the partner's state and their texts.
//
// The register actions F2 to F9 (F7 and F8 do nothing); Insert in the grid
// adds a row with its amounts at 0, Delete removes the current row (asking
// first), Down saves a row being typed and never appends an empty one, F1 in
// the CFOP column searches the CFOP, Enter runs the column's rule
// (RegraEnterLivroEntrada) and moves on; Esc in a grid saves, then closes.
#pragma once
#pragma GCC visibility push(default)

#include "book_row_rules.h"

#include "core/forms/register_form.h"

#include <utility>
#include <vector>

class DataSource;
class DBGrid;
class GradeEditavel;
class QTabWidget;

// the columns of a read-only tab: field and title
using ColunasLivroFiscal = std::vector<std::pair<const char *, const char *>>;

struct DefinicaoLivroFiscal {
    QString classe;
    const MensagensLivroFiscal *mensagens = nullptr;
    ClientDataSet *icms = nullptr, *federal = nullptr, *ipi = nullptr, *substituicao = nullptr,
                  *acumulador = nullptr;
    ColunasLivroFiscal colunasFederal, colunasSubstituicao;
    // the IPI summary and the accumulators read alike on both sides
    ColunasLivroFiscal colunasIpi = {{"CST_IPI", "CST"},
                                     {"DESCRICAO", "Descrição"},
                                     {"ALIQUOTA_IPI", "Alíquota"},
                                     {"VLROPERACAO", "Valor Operação"},
                                     {"BASECALCULO", "Base Cálculo"},
                                     {"IPI", "IPI"}};
    ColunasLivroFiscal colunasAcumulador = {{"GT", "G.T."},
                                            {"GRUPO_TRIBUTACAO", "Grupo Tributação"},
                                            {"IMPOSTO", "Imposto"},
                                            {"NOME_IMPOSTO", "Descrição"},
                                            {"VLR_CONTABIL", "Valor Contábil"},
                                            {"BASE_CALCULO", "Base Cálculo %"},
                                            {"ALIQUOTA", "Alíquota"},
                                            {"VALOR_IMPOSTO", "Valor"}};
};

class FormularioLivroFiscal : public ManutencaoBase
{
    Q_OBJECT
public:
    ~FormularioLivroFiscal() override;

    // the invoice whose rows are open (0: none of the working company)
    int numero() const { return numero_; }
    ClientDataSet &linhas() const { return *def_.icms; }

    QTabWidget *pgEscrita = nullptr;
    GradeEditavel *dbgICMS = nullptr;
    DBGrid *dbgFederal = nullptr, *dbgAcumulador = nullptr, *dbgIPI = nullptr, *dbgSubstituicao = nullptr;
    DataSource *DATASOURCE = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;
    // a new ICMS row numbered after the highest one; `zerada`: its amounts start at 0
    void NovaLinha(bool zerada);

protected:
    explicit FormularioLivroFiscal(QWidget *parent = nullptr);
    // builds the form on the side's datasets (from the subclass's constructor)
    void Montar(DefinicaoLivroFiscal d);

    // the invoice the caller names, if it is the working company's, with
    // every dataset open on it (none: open empty); answers its number or 0
    virtual int AbrirNota() = 0;
    // every book row of the invoice removed, in one transaction
    virtual void ExcluirEscrituracao(int numero) = 0;
    // the rows and summaries read again
    virtual void ReabrirEscrituracao(int numero) = 0;
    // the states of the invoice's partner and of the company
    virtual QString UfParceiro() = 0;
    virtual QString UfEmpresa() = 0;

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void Excluir(ClientDataSet &dados) override;

private:
    void enterNaColuna(const QString &campo);
    bool regraCFOP();
    bool poeEmEdicao();
    void pesquisarCFOP();
    DefinicaoLivroFiscal def_;
    int numero_ = 0;
};
#pragma GCC visibility pop

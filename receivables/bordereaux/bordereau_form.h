// "Cobrança" (TLCT_BORDERO): a collection bordereau of the working company,
// its collector, history and notes, and the instalments listed by their
// bill number with the amount open, the interest and the discount as of
// today; saved in one transaction with the instalments' marks, printed for
// the collector. From the list: the settlement of an instalment (Space) and
// the customer's statement (double click).
#pragma once
#pragma GCC visibility push(default)

#include "bordereau_module.h"

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

#include <memory>

class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;

class TLCT_BORDERO : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TLCT_BORDERO(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_BORDERO() override;

    TDMFinanceiro &modulo() { return *dm_; }
    DataSource *DS_BORDERO = nullptr;
    DataSource *DS_ITEM = nullptr;
    QLineEdit *dbBordero = nullptr;
    QLabel *pnlUltimo = nullptr;
    QLabel *pnlQuantidade = nullptr;
    QLabel *pnlTotal = nullptr;
    GradeEditavel *dbgItem = nullptr;
    QMenu *MNURapido = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    void IncluirLancamento();
    void CalcularTotal();
    bool Abrir(int bordero);
    void Imprimir();
    // the last print (for the tools and the tests)
    const TextReport *UltimaImpressao() const { return impresso_.get(); }
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void Excluir(ClientDataSet &dados) override;
    std::pair<QWidget *, QString> CampoDaColuna(const QString &coluna) const override;

private:
    void atualizarTela();
    std::unique_ptr<TDMFinanceiro> dm_;
    std::unique_ptr<TextReport> impresso_;
    QWidget *campos_ = nullptr;
};
#pragma GCC visibility pop

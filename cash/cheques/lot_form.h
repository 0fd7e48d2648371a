// The cheque lots "MANUTENÇÃO LOTE DE CHEQUE": a deposit of received cheques
// as a lot and its items, kept by the cheque data module's LOTE and ITEM
// datasets. The lot and its items are saved in one transaction with a lot
// number drawn from the generator; approval settles the lot's cheques in one
// transaction; the listing prints the lot's cheques with their days.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

class GradeEditavel;
class QLabel;
class QMenu;

class TLOTE_CHEQUE : public CadastroBase
{
    Q_OBJECT
public:
    explicit TLOTE_CHEQUE(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    GradeEditavel *dbgCheques;
    QLabel *lblUltimo, *lblTotal, *lblSituacao;
    QMenu *MNUFerramentas;
    DataSource *DS_ITEM;

    // "&A - Aprovar": refused while the lot is being edited (its items must be saved first)
    void Aprovar();
    // the total of the items on show, recomputed
    void AtualizarTotal();
    const TextReport &Impresso() const { return relatorio_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool Validar() override;
    bool Grava() override;
    void Excluir(ClientDataSet &dados) override;
    void Listagem() override;
    void Manutencao(ClientDataSet &dados, int tag) override;

private:
    void abrirItens(long long lote);
    void incluirItem();
    void removerItem();
    void enterNaGrade(const QString &campo);
    void mostrarUltimo();
    long long loteAtual();
    TextReport relatorio_;
};

void RegistrarLotesCheque();
#pragma GCC visibility pop

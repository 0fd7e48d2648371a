// "Replicação de Conjuntos" (TfrmReplicarConjunto): a new tax set made from
// the one the tax-set register shows, under another company, transaction,
// tax group or pair of states, with its accumulator rows (ReplicarConjunto:
// the checks of a save, every column copied, one transaction).
#pragma once
#pragma GCC visibility push(default)

#include "tax_set_store.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class TfrmReplicarConjunto : public Form
{
    Q_OBJECT
public:
    explicit TfrmReplicarConjunto(const ChaveConjunto &origem, QWidget *parent = nullptr);

    // the source set ("Transação Existente"), read-only
    QLineEdit *edtEmpresaExistente, *edtTransacaoExistente, *edtGrupoExistente, *edtConjuntoExistente,
        *edtOrigemExistente, *edtDestinoExistente;
    QLabel *lblNomeEmpresaExistente, *lblNomeTransacaoExistente, *lblNomeGrupoExistente;
    // the new set ("Transação Nova")
    QLineEdit *edtEmpresa, *edtTransacao, *edtGrupo, *edtOrigem, *edtDestino;
    QLabel *lblNomeTransacao, *lblNomeGrupo;
    QPushButton *btnOk, *btnSair;
    QStatusBar *SB;

    // "&Ok": the new set; true when written
    bool Replicar();
    // the number of the last set written (0: none)
    int ultimoConjunto() const { return ultimo_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void status(const QString &texto);
    void nomeTransacao();
    void nomeGrupo();

    ChaveConjunto origem_;
    int ultimo_ = 0;
};
#pragma GCC visibility pop

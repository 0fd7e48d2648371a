// The account edit form: one account of the working company (the access
// code in ContaSelecionada), shown on the tabs "Básico" and "SPED" and kept
// with F3 alter, F5 save, F6 cancel, F9 / Esc close. The save writes the
// posting flag CONTABILIZAR "S" and the parent code of CONTA with the record,
// in one transaction; an account another workstation changed since it was
// read is refused, never overwritten. F1 in the referential code opens the
// referential search.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class QComboBox;
class QLabel;

class TEditarConta : public CadastroBase
{
    Q_OBJECT
public:
    explicit TEditarConta(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    // "A - Analítca" / "S - Sintética" over LANCTO ("S" / "N")
    QComboBox *cbLancto;
    // the referential account's name beside its code
    QLabel *lblNomeReferencial;

    bool Grava() override;
    // accounts are neither created nor deleted here
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool Validar() override;

private:
    void mostrarLancto();
    void mostrarReferencial();
    void pesquisarReferencial();
    Connection &conexao_;
};

inline const QString AvisoContaNaoInformada = QStringLiteral("INFORME O CÓDIGO DA CONTA !!!");
inline const QString AvisoDescricaoNaoInformada = QStringLiteral("INFORME A DESCRIÇÃO DA CONTA !!!");
inline const QString AvisoCodigoComSubcontas =
    QStringLiteral("ESTA CONTA POSSUI SUBCONTAS: O CÓDIGO DA CONTA NÃO PODE SER ALTERADO !!!");
#pragma GCC visibility pop

// The installation record: the row of code 1 of CONFIG (firm name, address,
// phones, tax id, notes), kept with the register toolbar. Creating or
// altering the row stamps it with the release 20161010, so the next login
// asks for the database updater.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class QLabel;
class DBMemo;

class TfrmCadConfig : public CadastroBase
{
public:
    explicit TfrmCadConfig(QWidget *parent = nullptr);

    // the release a row created or altered here carries
    static constexpr const char *ReleaseCadastro = "20161010";

    QLabel *lblNomeCidade;
    DBMemo *dbAnotacao;

    void Manutencao(ClientDataSet &dados, int tag) override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;

private:
    static DefinicaoCadastro definicaoConfig();
    void marcarRelease(ClientDataSet &dados);
    void mostrarCidade();
};
#pragma GCC visibility pop

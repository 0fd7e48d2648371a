// A register whose record carries rows of a detail dataset (a printer's
// rate map, a reduction's fiscal rows): the rows follow the record on show
// once it is no more typed into (so Cancel drops their pending changes with
// the record's), are saved with the record in one transaction taking its
// code, and are deleted with it in the delete's transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class CadastroComLinhas : public CadastroBase
{
    Q_OBJECT
public:
    struct Linhas {
        ::Query *consulta;      // (:EMPRESA, code of the record)
        ClientDataSet *dados;
        QString campoChave;     // the record's code in the rows
        QString recusa;         // a refused row, told when the database names nothing
        QStringList apagar;     // the statements that delete the rows (:EMPRESA, :CODIGO)
    };
    CadastroComLinhas(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados, Linhas linhas,
                      QWidget *parent = nullptr);

    ClientDataSet &DadosLinhas() const { return *linhas_.dados; }
    bool Grava() override;

protected:
    bool ApagarRegistro(ClientDataSet &dados) override;
    void FormClose(CloseAction &action) override;
    // the rows of the record on show (none while a new one is typed)
    void abrirLinhas();
    // after the record and its rows were written or deleted
    virtual void DepoisDasLinhas() {}

private:
    Linhas linhas_;
    bool gravando_ = false;
};
#pragma GCC visibility pop

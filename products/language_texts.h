// "Idiomas": the English and Spanish names of the product or the group on
// show in the calling register. The dialog reads and writes those two
// columns of that one row itself, so a save here never writes what the
// caller has typed and not saved yet in the shared dataset.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

struct DefinicaoIdioma {
    QString classe;
    QString tabela;
    QStringList chave;
};

class IdiomaBase : public ManutencaoBase
{
    Q_OBJECT
public:
    // `origem`: the caller's shared dataset, whose current row names the row
    IdiomaBase(DefinicaoIdioma def, ClientDataSet &origem, QWidget *parent);
    ~IdiomaBase() override;

    ::Query SQL_IDIOMA;
    DataSetProvider DSP_IDIOMA;
    ClientDataSet IDIOMA;
    DataSource *DATASOURCE;

    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    void FocarEdicao() override;

private:
    DefinicaoIdioma def_;
    ClientDataSet &origem_;
};

class TfrmCadProdutosIdioma : public IdiomaBase
{
    Q_OBJECT
public:
    explicit TfrmCadProdutosIdioma(QWidget *parent = nullptr);
};

class TfrmCadGruposIdioma : public IdiomaBase
{
    Q_OBJECT
public:
    explicit TfrmCadGruposIdioma(QWidget *parent = nullptr);
};
#pragma GCC visibility pop

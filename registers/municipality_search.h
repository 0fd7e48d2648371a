// The municipality search "PESQUISA MUNICIPIOS" (TPESQUISA_MUNICIPIO): the
// official municipalities of one state, for the city register's link to the
// IBGE code. It starts on the state of the city being edited in the shared
// city dataset; the "Estado" combo (and F5, for the state the combo shows)
// lists every municipality of another state; Enter in the text lists the
// municipalities of the city's state whose name begins with it. The pick
// answers the municipality's own code (CODIGO).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/search_form.h"

class DBComboBox;
class QComboBox;

class TPESQUISA_MUNICIPIO : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_MUNICIPIO(QWidget *parent = nullptr);

    QComboBox *cbEstado;

    // the state whose municipalities are listed
    const QString &UF() const { return uf_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    static DefinicaoPesquisa definicao(TPESQUISA_MUNICIPIO *self);
    // the state of the city being edited (empty when none is known)
    static QString ufDaCidade();
    QString ufDoCombo() const;
    void listar(const QString &uf, const QString &prefixo);

    QString uf_;
};
#pragma GCC visibility pop

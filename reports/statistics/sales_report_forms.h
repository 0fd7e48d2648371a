// The parameter panels of the sales statistics, brand and group sales and
// customer listings: a FormRelatorio that owns its report, reads it from the
// working connection and names the working company, with the code edits of
// the registers these reports filter on (F1 searches, Enter shows the name).
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"

#include "core/report/database_rows.h"

#include <QMap>

#include <memory>


enum class TipoCodigo { Vendedor, Marca, Grupo, Cidade, Cliente, Produto, Especie, Regiao, Zona, Bairro };

// the report first, so that it is there when the panel is built on it
struct RelatorioVendasDoPainel {
    explicit RelatorioVendasDoPainel(std::unique_ptr<RelatorioVendasBase> r);
    std::unique_ptr<RelatorioVendasBase> relatorio;
    FonteBancoDados fonte;
};

class FormEstatisticaVendas : private RelatorioVendasDoPainel, public FormRelatorio
{
public:
    FormEstatisticaVendas(const QString &classe, std::unique_ptr<RelatorioVendasBase> r, const QString &titulo,
                        QWidget *parent = nullptr);

    RelatorioVendasBase &relatorio() { return *RelatorioVendasDoPainel::relatorio; }

    // a code edit of one register, its parameter named after the register
    // ("VENDEDOR", "MARCA", ...); a code not found goes to ExibirAviso with
    // `aviso`, or to a warning box when `emCaixa`
    QLineEdit *adicionar(TipoCodigo tipo, const QString &edit, const QString &painel, const QString &rotulo,
                         const QString &aviso = QStringLiteral("Registro não localizado !!!"), bool emCaixa = false);
    // a line of text below the codes ("*Somente cliente ativos !")
    void adicionarNota(const QString &texto);

    // an empty code means every code: Enter in it shows `texto` in its panel
    void setTodos(const QString &edit, const QString &texto);

    // the name of a code of the register, as the panel shows it
    static std::optional<QString> NomeCodigo(TipoCodigo tipo, const QList<int> &chave);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QList<int> chave(TipoCodigo tipo, int cod) const;
    QMap<QString, QString> todos_;
};
#pragma GCC visibility pop

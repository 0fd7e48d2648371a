#include "permission_report.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"

#include <QDate>
#include <stdexcept>

int ImprimirPermissoes(int usuario, TextReport &relatorio)
{
    if (!VIVudorov)
        throw std::logic_error("VIVudorov não foi criado");
    ::Query nome(&VIVudorov->CONEXAO);
    nome.setSQL(QStringLiteral("Select USUARIO,NOME From Usuario Where USUARIO = :USUARIO"));
    nome.setParam(QStringLiteral("USUARIO"), usuario);
    nome.Open();
    const QString nomeUsuario = dbvalue::toString(nome.value(QStringLiteral("NOME")));

    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT MNU.DESCRICAO, ACSS.INCLUIR,  ACSS.ALTERAR,  ACSS.DELETAR   FROM MENU           "
                            "MNU,USUARIO_ACESSO ACSS WHERE ACSS.ITEM      = MNU.ITEM AND ACSS.USUARIO   = :usuario "
                            "AND ACSS.HABILITAR = :habilitar   ORDER BY MNU.DESCRICAO"));
    q.setParam(QStringLiteral("usuario"), usuario);
    q.setParam(QStringLiteral("habilitar"), QStringLiteral("S"));
    q.Open();

    const QString regua(95, QLatin1Char('-'));
    int linha = 8;
    relatorio.OpcoesPreview.Preview = true;
    relatorio.OpcoesPreview.PreviewZoom = 159;
    relatorio.OnNewPage = [&](int pagina) {
        relatorio.Imp(1, 1, regua);
        relatorio.ImpF(2, 1, EmpresaFantasia, Estilo::Negrito);
        relatorio.Imp(2, 77, QStringLiteral("PAGINA.: ") + QStringLiteral("%1").arg(pagina, 3, 10, QLatin1Char('0')));
        relatorio.Imp(3, 1, QStringLiteral("PERMISSOES DO USUARIO"));
        relatorio.Imp(3, 77, QStringLiteral("EMISSÃO: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        relatorio.Imp(4, 1, QStringLiteral("Usuario:"));
        relatorio.ImpF(4, 10, nomeUsuario, Estilo::Negrito);
        relatorio.Imp(5, 1, regua);
        relatorio.Imp(6, 1, QStringLiteral("MENU"));
        relatorio.Imp(6, 50, QStringLiteral("INCLUIR"));
        relatorio.Imp(6, 60, QStringLiteral("ALTERAR"));
        relatorio.Imp(6, 70, QStringLiteral("EXCLUIR"));
        relatorio.Imp(7, 1, regua);
        linha = 8;
    };
    relatorio.Abrir();
    for (int i = 0; i < q.RecordCount(); ++i) {
        if (linha >= 64)
            relatorio.Novapagina();
        relatorio.Imp(linha, 1, dbvalue::toString(q.value(QStringLiteral("DESCRICAO"), i)));
        relatorio.Imp(linha, 50, dbvalue::toString(q.value(QStringLiteral("INCLUIR"), i)));
        relatorio.Imp(linha, 60, dbvalue::toString(q.value(QStringLiteral("ALTERAR"), i)));
        relatorio.Imp(linha, 70, dbvalue::toString(q.value(QStringLiteral("DELETAR"), i)));
        ++linha;
    }
    if (linha >= 64)
        relatorio.Novapagina();
    relatorio.Imp(linha, 1, regua);
    if (linha + 1 > 64)
        relatorio.Novapagina();
    relatorio.Imp(linha + 1, 1, QStringLiteral("TOTAL DE REGISTROS : ") + QString::number(q.RecordCount()));
    relatorio.Fechar();
    relatorio.OnNewPage = nullptr;
    return q.RecordCount();
}

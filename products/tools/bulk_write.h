// One user action of the bulk tools as one transaction: the statements of
// `acao` commit together or not at all, and the whole action runs again when
// it meets another workstation's transaction on a row it writes.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"

#include <type_traits>

template <typename Acao>
auto GravarEmUmaTransacao(Connection &c, Acao &&acao) -> std::invoke_result_t<Acao &>
{
    return RepetirEmConflito(c, [&]() -> std::invoke_result_t<Acao &> {
        TransactionScope tx(c);
        if constexpr (std::is_void_v<std::invoke_result_t<Acao &>>) {
            acao();
            tx.commit();
        } else {
            auto r = acao();
            tx.commit();
            return r;
        }
    });
}

// one statement with its values bound by name, alone in its transaction;
// answers the rows it changed
inline int ExecutarEmLote(Connection &c, const QString &sql, sql_nomeado::Valores valores)
{
    return GravarEmUmaTransacao(c, [&] { return sql_nomeado::executar(c, sql, valores); });
}
#pragma GCC visibility pop

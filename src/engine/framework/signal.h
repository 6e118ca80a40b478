#pragma once

#include "engine/framework/property_value.h"

#include <functional>
#include <memory>
#include <vector>

namespace IPE {

class IPropertyBase;

using CSignalFunction = std::function<void(const IPropertyBase* sender, const CAny& value)>;

struct SSignalConnectionData {
    CSignalFunction function;
    bool bConnected = true;
};

/// A handle of one connection. It may outlive the signal.
class CSignalConnection
{
public:
    CSignalConnection() = default;
    explicit CSignalConnection(std::weak_ptr<SSignalConnectionData> data) : m_data(std::move(data)) {}

    void disconnect()
    {
        if (const auto data = std::exchange(m_data, {}).lock())
            data->bConnected = false;
    }
    bool refersToSameAs(const CSignalConnection& other) const
    {
        return !m_data.owner_before(other.m_data) && !other.m_data.owner_before(m_data);
    }

private:
    std::weak_ptr<SSignalConnectionData> m_data;
};

/// A connection that ends with its handle.
class CSignalScopedConnection : public CSignalConnection
{
public:
    CSignalScopedConnection() = default;
    CSignalScopedConnection(const CSignalConnection& connection) : CSignalConnection(connection) {}
    ~CSignalScopedConnection() { disconnect(); }
    Q_DISABLE_COPY_MOVE(CSignalScopedConnection)

    /// Taking the connection it already holds changes nothing.
    CSignalScopedConnection& operator=(const CSignalConnection& connection)
    {
        if (refersToSameAs(connection))
            return *this;
        disconnect();
        CSignalConnection::operator=(connection);
        return *this;
    }
};

/// The synchronous signal by which a property announces a change.
class CSignal
{
public:
    CSignalConnection connect(CSignalFunction function)
    {
        return CSignalConnection(m_receivers.emplace_back(
            std::make_shared<SSignalConnectionData>(SSignalConnectionData{.function = std::move(function)})));
    }

    /// Calls the receivers in order of connection, also those connected meanwhile.
    void invoke(const IPropertyBase* sender, const CAny& value)
    {
        ++m_depth;
        for (std::size_t i = 0; i < m_receivers.size(); ++i) {
            if (const auto receiver = m_receivers[i]; receiver->bConnected)
                receiver->function(sender, value);
        }
        if (--m_depth == 0)
            std::erase_if(m_receivers, [](const auto& receiver) { return !receiver->bConnected; });
    }

private:
    std::vector<std::shared_ptr<SSignalConnectionData>> m_receivers;
    int m_depth = 0;
};

} // namespace IPE
